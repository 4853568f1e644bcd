// The stage's triggers and their actions.
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/stage/LBattleStageBase.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

using enum LFightConditionType;

// By index, since an action can kill a unit, and that death runs the triggers again.
void LBattleStageBase::RunTriggers(LFightConditionType type, LFightObject* fightObj,
                                   const MapScopeData* scope) {
    const auto& triggers = Layout().m_lisTrigger;
    for (size_t i = 0; i < triggers.size();) {
        // Holds the trigger through its own actions, since Fire can take it out of the layout's
        // list.
        const std::shared_ptr<MapTriggerData> trigger = triggers[i];
        bool isUsedUp = false;
        if (trigger->m_type == type && IsSetOff(*trigger, fightObj, scope)) {
            // Scopes open and the view is told before the actions run, and whether or not any of
            // them takes effect.
            OpenScopesAndTellView(*trigger);
            isUsedUp = Fire(trigger, fightObj);
        }
        // Once a trigger is used up, the next one has moved into its place, so the index stays.
        // For REACH_TARGET_AREA the first trigger used up also ends the pass; one that remains in
        // the layout does not.
        if (!isUsedUp)
            ++i;
        else if (type == REACH_TARGET_AREA)
            return;
    }
}

bool LBattleStageBase::IsSetOff(const MapTriggerData& trigger, const LFightObject* fightObj,
                                const MapScopeData* scope) const {
    if (IsKillType(trigger.m_type)) {
        // A kill trigger answers to losses on other sides than its own: a unit of the trigger's
        // side does not set it off, except one whose side is None.
        return fightObj && CheckKillAllEnemyCondition(*fightObj, trigger.m_type) &&
               (!fightObj->IsBattleSide(trigger.m_battleSide) || fightObj->IsBattleSide(LBattleSide::None));
    }
    switch (trigger.m_type) {
        case UNIT_DEAD: return IsOnlyUnitNamed(fightObj, trigger.m_unitName);
        case REACH_TARGET_AREA:
        // For the two area types, the trigger's m_unitName holds the name of a scope, not of a
        // unit.
        case REACH_TRIGGER_AREA: return scope && scope->m_name == trigger.m_unitName;
        case FIGHT_BEGIN: return true;
        case UNIT_BEHURT: return IsNamed(fightObj, trigger.m_unitName);
        // TIME_GROWUP and TIME_COUNTDOWN end here. The stage's clock passes those triggers
        // straight to Fire.
        default: return false;
    }
}

void LBattleStageBase::OpenScopesAndTellView(const MapTriggerData& trigger) {
    // Limits only the events for the view. Scopes are opened whichever side the trigger is for.
    const bool concernsPlayer = trigger.m_battleSide == LBattleSide::None ||
                                trigger.m_battleSide == m_holder.StageInfo().GetRoleSide();
    for (const MapActionData& action : trigger.m_lisAction) {
        if (action.m_actType == LActionType::CREATE_BIRTH_SCOPE)
            OpenScope(action.m_actName, trigger.m_battleSide);
        if (concernsPlayer && m_holder.NeedUIDisplay()) {
            const auto args = BattleEventArgs_OnTriggerAction::New(m_holder);
            args->m_actType = static_cast<int32_t>(action.m_actType);
            args->m_actVal = action.m_actVal;
            args->m_actName = action.m_actName;
            m_holder.SendEvent(args);
        }
    }
}

void LBattleStageBase::OpenScope(std::string_view name, LBattleSide side) {
    for (MapScopeData& scope : Layout().m_lisScope) {
        // Name and side must both match, so two sides can use the same scope name. Only the first
        // match is opened, and without one nothing happens.
        if (scope.m_name == name && scope.m_battleSide == side) {
            scope.m_bOpen = true;
            return;
        }
    }
}

// Only a trigger with m_times of 1 can be used up, and only by a run that took effect. If its sole
// action is to start the AI of a unit that is not on the field, it stays and can be set off again.
// The caller has to pass a pointer of its own, not the list's element, because the list drops its
// entry here.
bool LBattleStageBase::Fire(const std::shared_ptr<MapTriggerData>& trigger, LFightObject* fightObj) {
    if (!OnTriggerAction(*trigger, fightObj) || trigger->m_times != 1)
        return false;
    std::erase(Layout().m_lisTrigger, trigger);
    return true;
}

bool LBattleStageBase::OnTriggerAction(const MapTriggerData& trigger, LFightObject* fightobj) {
    bool tookEffect = false;
    // The |= does not short-circuit, so the remaining actions run even after one has taken effect.
    for (auto action = trigger.m_lisAction.rbegin(); action != trigger.m_lisAction.rend(); ++action)
        tookEffect |= RunAction(*action, fightobj);
    return tookEffect;
}

bool LBattleStageBase::RunAction(const MapActionData& action, LFightObject* fightObj) {
    switch (action.m_actType) {
        case LActionType::START_UNIT_AI: return StartUnitAI(action.m_actName);
        // Counts as an effect even if no unit of the layout has that name, so it can use up the
        // trigger.
        case LActionType::CREATE_UNIT: CreateMapUnitByName(action.m_actName); return true;
        // Removes the unit that set off the trigger; the action's own name is not used.
        case LActionType::REMOVE_UNIT:
            if (fightObj && !fightObj->IsDeath())
                fightObj->DoDeath(false);
            return true;
        case LActionType::SHOW_WAVE: ShowWave(action.m_actVal); return true;
        // The logic has nothing to do, and the view learns of it from OpenScopesAndTellView.
        // Answering true lets a one-time trigger be used up.
        case LActionType::PLAY_ANIMATION: return true;
        default: return false;
    }
}

bool LBattleStageBase::StartUnitAI(std::string_view name) {
    const std::shared_ptr<LFightObject> unit = GetFightObjByUnitName(name);
    if (!unit || unit->IsDeath())
        return false;
    // SetUp leaves this flag off for a unit whose m_bStartAI is false, so it is set before the
    // start.
    unit->SetCanStartAI(true);
    unit->StartAI();
    return true;
}

void LBattleStageBase::ShowWave(int32_t wave) {
    // The highest wave is -1 before the fight, and 0 if no SHOW_WAVE action of the layout has a
    // number above 0.
    if (m_maxBattleWave <= 0 || !m_holder.NeedUIDisplay())
        return;
    const auto args = std::make_shared<GameEventArgs>(ColdEventId::ShowBattleWave);
    args->SetParam1(wave);
    args->SetParam2(m_maxBattleWave);
    m_holder.SendEvent(args);
}

}  // namespace Zorlo
