/// The half of a battle's referee that reacts to what happens: it sets off the layout's triggers, carries out
/// their actions, and ends the battle when one of the layout's conditions decides it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "battle/flow/layout/MapRecords.h"
#include "framework/core/pools/IHolderWidget.h"

namespace ZProto {
enum BattleEndType : int;
}

namespace Zorlo {

class LBattlePlayer;
class LFightObject;
class LHolder;
class MapData;

class LBattleStageBase : public IHolderWidget {
public:
    void DoBegin() override;
    void DoEnd() override {}
    virtual void OnRun(int32_t deltaTimeMS) = 0;

    /// Sets off the triggers that wait for this happening, then asks the conditions. True when one of them
    /// has ended the battle.
    bool CheckUnitCondition(LFightConditionType type, LFightObject* fightObj, const MapScopeData* scope);
    void OnReachTargetScope(const MapScopeData* scopeData, LFightObject* fightObj) {
        CheckUnitCondition(LFightConditionType::REACH_TARGET_AREA, fightObj, scopeData);
    }
    void OnReachTriggerScope(const MapScopeData* scopeData, LFightObject* fightObj) {
        CheckUnitCondition(LFightConditionType::REACH_TRIGGER_AREA, fightObj, scopeData);
    }
    /// Ends the battle for the death of a chief, if the layout has that condition.
    void CheckSummerKilledCondition(const LFightObject& fightobj, LBattleSide selfSide,
                                    LBattleSide enemySide);

    /// Runs the actions from the last to the first. True when any of them took effect.
    bool OnTriggerAction(const MapTriggerData& trigger, LFightObject* fightobj);
    void CreateMapUnitByName(std::string_view name);
    void CreateMapUnit(const MapUnitData& unit);

    // Questions about the units on the field.

    /// Living or not.
    std::shared_ptr<LFightObject> GetFightObjByUnitName(std::string_view name) const;
    bool CheckHaveOtherUnitBySameName(const LFightObject& target) const;
    /// Whether anybody else lives on the target's side. For side B, units that a trigger has yet to create
    /// count too, unless `bIgnoreOtherTrigger`.
    bool CheckHaveOtherUnitByBattleSide(const LFightObject& target, bool bIgnoreOtherTrigger) const;
    /// The same without chiefs, and never counting units to come.
    bool CheckHaveOtherUnitExceptChiefByBattleSide(const LFightObject& target,
                                                   bool bIgnoreOtherTrigger) const;
    /// Whether the target is the last of its side, in the sense of that kind of condition.
    bool CheckKillAllEnemyCondition(const LFightObject& target, LFightConditionType killType) const;

    /// The highest wave that the layout announces; -1 until the fight starts.
    int32_t maxBattleWave() const { return m_maxBattleWave; }
    /// How many units the layout's actions have brought in for the opponent.
    int32_t triggerCreateCnt() const { return m_triggerCreateCnt; }

protected:
    explicit LBattleStageBase(LHolder& holder) : m_holder(holder) {}

    MapData& Layout() const;
    /// Runs the actions of a trigger that is due. True when that used it up, and it has left the layout.
    bool Fire(const std::shared_ptr<MapTriggerData>& trigger, LFightObject* fightObj);

    LHolder& m_holder;
    int32_t m_maxBattleWave = -1;

private:
    void RunTriggers(LFightConditionType type, LFightObject* fightObj, const MapScopeData* scope);
    bool IsSetOff(const MapTriggerData& trigger, const LFightObject* fightObj,
                  const MapScopeData* scope) const;
    void OpenScopesAndTellView(const MapTriggerData& trigger);
    void OpenScope(std::string_view name, LBattleSide side);
    bool RunAction(const MapActionData& action, LFightObject* fightObj);
    bool StartUnitAI(std::string_view name);
    void ShowWave(int32_t wave);

    std::optional<ZProto::BattleEndType> Decide(const MapConditionData& condition, LFightConditionType type,
                                                const LFightObject* fightObj) const;
    static bool IsKillType(LFightConditionType type);
    static bool IsNamed(const LFightObject* fightObj, std::string_view name);
    bool IsOnlyUnitNamed(const LFightObject* fightObj, std::string_view name) const;
    bool HasLivingComrade(const LFightObject& target, bool countChiefs) const;

    XVector3 DrawPosition(const MapUnitData& unit);
    std::shared_ptr<LFightObject> CreateLayoutHero(const MapUnitData& unit, const LBattlePlayer& master,
                                                   const XVector3& position);

    int32_t m_triggerCreateCnt = 0;
};

}  // namespace Zorlo
