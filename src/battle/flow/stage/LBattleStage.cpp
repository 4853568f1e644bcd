/*
 * Settles the time limit when the fight starts, and from then on acts once for each new second
 * that OnRun sees. InitTick takes the limit from the layout, InitTriggerData collects the triggers
 * that wait for a second, and only then are the FIGHT_BEGIN triggers set off. Each new second
 * reports whether the limit is reached and passes the triggers that are due to the base class's
 * Fire.
 */
#include "battle/flow/stage/LBattleStage.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"

namespace Zorlo {

using enum LFightConditionType;

void LBattleStage::DoBegin() {
    LBattleStageBase::DoBegin();
    m_lisTimeTrigger.clear();
    m_maxConditionSec = 0;
    m_bTimerCountdown = true;
    m_battleLastSec = 0;
}

void LBattleStage::OnBattleStart() {
    InitTick();
    InitTriggerData();
    // Comes last because ShowWave drops its event until InitTriggerData has found the highest
    // wave.
    CheckUnitCondition(FIGHT_BEGIN, nullptr, nullptr);
}

void LBattleStage::InitTick() {
    const LBattleSide side = m_holder.StageInfo().GetRoleSide();
    const MapConditionData* limit = Layout().GetMapConditionData(TIME_COUNTDOWN, side);
    m_bTimerCountdown = limit != nullptr;
    if (!limit)
        limit = Layout().GetMapConditionData(TIME_GROWUP, side);
    if (limit)
        m_maxConditionSec = limit->m_value;
}

void LBattleStage::InitTriggerData() {
    m_lisTimeTrigger.clear();
    m_maxBattleWave = 0;
    for (const std::shared_ptr<MapTriggerData>& trigger : Layout().m_lisTrigger) {
        if (trigger->m_type == TIME_GROWUP || trigger->m_type == TIME_COUNTDOWN)
            m_lisTimeTrigger.push_back(trigger);
        for (const MapActionData& action : trigger->m_lisAction) {
            if (action.m_actType == LActionType::SHOW_WAVE)
                m_maxBattleWave = std::max(m_maxBattleWave, action.m_actVal);
        }
    }
}

void LBattleStage::OnRun(int32_t /*deltaTimeMS*/) {
    if (m_holder.IsSoloActive())
        return;
    const int32_t elapsedSec = m_holder.GetBattleNowSecond();
    // Frames within the same second stop here. The last second starts at 0, so the first one
    // handled is a later one.
    if (std::exchange(m_battleLastSec, elapsedSec) == elapsedSec)
        return;
    m_holder.Core().KdaMgr().CalcBattleTimeout(elapsedSec >= m_maxConditionSec);
    RunTimeTriggers(elapsedSec);
}

// The two types count the other way round from what their names suggest, and stored layouts rely on it.
void LBattleStage::RunTimeTriggers(int32_t elapsedSec) {
    for (size_t i = 0; i < m_lisTimeTrigger.size();) {
        // A copy, since erasing by a reference into the same vector would compare against an
        // element that is being overwritten.
        const std::shared_ptr<MapTriggerData> trigger = m_lisTimeTrigger[i];
        // With a limit of 180 and 30 seconds gone, a TIME_GROWUP trigger is compared with 150 and
        // a TIME_COUNTDOWN one with 30.
        const int32_t second = trigger->m_type == TIME_GROWUP ? m_maxConditionSec - elapsedSec : elapsedSec;
        if (second == trigger->m_value && Fire(trigger, nullptr))
            std::erase(m_lisTimeTrigger, trigger);
        else
            ++i;
    }
}

}  // namespace Zorlo
