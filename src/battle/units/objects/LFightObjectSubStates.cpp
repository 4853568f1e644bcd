// A unit's sub-states: stuns, roots, stealth and the like. Each holds for as long as one buff counts for it.
// And its immunities, each of which keeps out the buffs that would bring one sub-state.

#include <algorithm>

#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"

namespace Zorlo {

using enum LStateCan;

void LFightObject::AddSubState(int32_t stateId) {
    if (++m_dicSubStateCnt.GetOrAdd(stateId) == 1)
        CheckSubState();
}

void LFightObject::RemoveSubState(int32_t stateId) {
    int32_t* count = m_dicSubStateCnt.Find(stateId);
    if (!count || --*count > 0)
        return;
    m_dicSubStateCnt.Remove(stateId);
    const ObjectRef pinned = shared_from_this();
    CheckSubState();
    if (!IsDeath() && StateCan(STATECAN_NORMAL_ATTACK) && StateCan(STATECAN_SKILL_ATTACK)) {
        TryStartAnimation();
        StartAI();
    }
}

bool LFightObject::HasSubState(int32_t stateId) const { return m_dicSubStateCnt.ContainsKey(stateId); }

void LFightObject::CheckSubState() {
    const ObjectRef pinned = shared_from_this();
    if (!StateCan(STATECAN_NORMAL_ATTACK) && !StateCan(STATECAN_SKILL_ATTACK)) {
        StopCurrSkill();
        StopAIScript();
        StopActiveMove();
    }
    if (!StateCan(STATECAN_MOVE))
        StopActiveMove();
    SetVisible(StateCan(STATECAN_BESEEN), 0);
    if (TakeSubStatePose())
        return;

    constexpr LStateCan kPushes[] = {STATECAN_BEMOVE, STATECAN_FLY, STATECAN_FLYTWO, STATECAN_FLYTHREE,
                                     STATECAN_BEFLY};
    if (!std::ranges::all_of(kPushes, [this](LStateCan push) { return StateCan(push); })) {
        totalMoveCtrl().StopPassiveMove();
        TryIdleState();
    }
}

/// The first sub-state that freezes the unit or has an animation decides its pose. False when none does. The
/// walk ends with the pose that it takes, so that what the pose changes cannot disturb it.
bool LFightObject::TakeSubStatePose() {
    for (const auto& [stateId, count] : m_dicSubStateCnt) {
        const auto row = Config::PBData::BattleStateDic().TryGetValue(stateId);
        if (!row || (row->cananimation() && row->animation().empty()))
            continue;
        totalMoveCtrl().StopPassiveMove();
        if (row->cananimation())
            TryBeControlledState(row->animation());
        else
            TryStopAnimation();
        return true;
    }
    return false;
}

void LFightObject::AddImmunityBuff(std::span<const int32_t> ids) {
    for (const int32_t id : ids)
        ++m_dicImmunityCnt.GetOrAdd(id);
}

void LFightObject::RemoveImmunityBuff(std::span<const int32_t> ids) {
    for (const int32_t id : ids) {
        if (int32_t* count = m_dicImmunityCnt.Find(id); count && --*count == 0)
            m_dicImmunityCnt.Remove(id);
    }
}

}  // namespace Zorlo
