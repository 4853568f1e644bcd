/// The stage layout of a holder's current battle, and the questions that the battle asks of it.
#pragma once

#include "battle/flow/layout/MapLayout.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class RootHolder;

namespace Config {
class CfgBattleOldUnit;
}

class MapData final : public MapLayout, public IHolderWidget {
public:
    static constexpr int32_t kAnyIndex = -1;

    explicit MapData(RootHolder& holder) : m_holder(holder) {}

    void DoBegin() override;
    void DoEnd() override;

    /// Appends the file's records and takes over its other fields. A player on side B gets the trigger scopes
    /// mirrored. A damaged file throws, and changes nothing.
    void Deserialize(ByteArrayReadOnly& in);
    /// No quality has any candidates, so every unit keeps its id and nothing is drawn.
    void RandomUnitId() {}
    void UnitLvFitPlayerLv();

    // Each answers the first record that fits, or null. The pointer lasts until the layout changes.

    /// FullSide asks for a scope of any side.
    const MapScopeData* GetMapScopeData(int32_t type, LBattleSide battleSide, int32_t index) const;
    /// A scope of FullSide serves either side.
    const MapScopeData* GetMapScopeDataByPos(int32_t type, LBattleSide battleSide,
                                             const XVector3& initPos) const;
    /// For group 0, the nearest scope of another group will do.
    const MapScopeData* GetMapScopeDataByGroup(int32_t type, LBattleSide battleSide, int32_t group,
                                               int32_t degree, const Float3& clickGroundPos) const;
    const MapConditionData* GetMapConditionData(LFightConditionType type, LBattleSide battleSide) const;

    /// Moves a position that is in none of the side's usable birth scopes into the one with the nearest
    /// centre.
    XVector3 LimitPositionInBirthScope(LBattleSide battleSide, const XVector3& position) const;
    /// Whether no trigger is left that creates units.
    bool IsAllTriggeUnitBirthDone() const;

    // For the layout editor.

    template <class Node>
    void AddSceneGridsData(const Array2D<Node>* nodes) {
        if (nodes)
            m_gridData = std::make_shared<SceneGrid>(BakeSceneGrid(*nodes));
    }

    /// The text of the stage script that creates the units whose m_createStage is `scriptType`. Throws for a
    /// unit without an old-unit row.
    std::string ToScriptStr(int32_t scriptType) const;
    static void CreateUnitScript(std::string_view unitIndexStr, const MapUnitData& unit,
                                 const Config::CfgBattleOldUnit& cfgUnit, int32_t scriptType,
                                 std::string& sb);

private:
    RootHolder& m_holder;
};

}  // namespace Zorlo
