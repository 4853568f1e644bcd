/// Armies of one side that stand abreast. It places their heroes across the field and gives each its models.
/// Lengths are in centimetres. What it takes from its first army throws while it has none.
#pragma once

#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/units/armies/ArmyPosType.h"
#include "config/Rows.h"
#include "math/XVector3.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

namespace Config {
enum ECArmyType : int;
}

class LArmyObject;
class LHolder;
class LSpecSoldierObject;

class LArmyGroup final : public ScriptReferent {
public:
    using ArmyList = std::vector<std::shared_ptr<LArmyObject>>;

    LArmyGroup(LHolder& holder, Config::ECArmyType armsType) : m_holder(holder), m_armyType(armsType) {}

    void CutLinks() override;

    void AddArmy(LArmyObject& info);
    /// Places it behind `prevGroup`, by as many steps as their rows differ, or else at the front.
    void ResetPos(const LArmyGroup* prevGroup);
    void ResetHeroPos();
    void ResetArmySoldierPos();
    std::shared_ptr<LSpecSoldierObject> CreateSpecSoldider(XVector3 initPosition) const;
    /// As an army's, for the soldiers of the whole group.
    int32_t CalcuAddNum(int32_t upper, int32_t lower, float divisor) const;

    const ArmyList& armys() const { return m_armys; }
    Config::ECArmyType armyType() const { return m_armyType; }
    int32_t totalSoldierNum() const { return m_totalSoldierNum; }
    /// Whether it has been placed.
    bool isSetting() const { return m_isSetting; }
    /// Which of the configured depths it stands at.
    int32_t armyPosZIndex() const { return m_armyPosZIndex; }

    // From its first army.

    LBattleSide battleSide() const;
    ArmyPosType armyPosType() const;
    int32_t heroRadius() const;
    int32_t soldierRadius() const;
    int32_t minX() const;
    int32_t maxX() const;
    XVector3 center() const;
    /// The sign of z on its side of the field.
    int32_t dirZ() const { return battleSide() == LBattleSide::ASide ? -1 : 1; }
    int32_t initHeroZ() const;

private:
    const LArmyObject& FirstInfo() const;
    const Config::CfgArmy& CfgArmy() const;
    void PlaceModels(LArmyObject& army) const;

    LHolder& m_holder;
    const Config::ECArmyType m_armyType;
    std::shared_ptr<LArmyObject> m_firstInfo;
    ArmyList m_armys;
    int32_t m_heroSpaceZ = 0;  ///< The z of its heroes.
    int32_t m_totalSoldierNum = 0;
    int32_t m_armyPosZIndex = 0;
    bool m_isSetting = false;
};

}  // namespace Zorlo
