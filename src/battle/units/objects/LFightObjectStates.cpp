// A unit's base state, and what its states allow.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

using enum LBaseState;
using enum LStateCan;

namespace {

/// The states in which a unit has no will of its own yet, or has lost it.
bool AwaitsAI(LBaseState state) {
    return state == STATE_NONE || state == STATE_BEFLY || state == STATE_DEPLOY;
}

bool HasAI(LObjectType type) {
    return type == LObjectType::TYPE_MONSTER || type == LObjectType::TYPE_HERO ||
           type == LObjectType::TYPE_CHIEF;
}

}  // namespace

// The base state and every sub-state must all agree, so one veto is enough: a unit whose base
// state allows walking stays put if one sub-state forbids it. A destroyed unit may do nothing, and
// asking is logged as an error.
bool LFightObject::StateCan(LStateCan canbe) const {
    if (IsDestroyed()) {
        m_holder.Logger().LogError(
            fmt::format("fightObject has been destroyed,but still try to access it,canbe:{} this:{}",
                        EnumName(canbe), ToString()));
        return false;
    }
    if (!LBattleUtils::StateCanCheck(m_holder, canbe, static_cast<int32_t>(m_baseState)))
        return false;
    // The count does not matter here, as RemoveSubState drops an entry when its count reaches 0.
    for (const auto& [stateId, count] : m_dicSubStateCnt) {
        if (!LBattleUtils::StateCanCheck(m_holder, canbe, stateId))
            return false;
    }
    return true;
}

// Entering the state that the unit is already in does nothing, so the AI is not started twice and
// the view is not told again.
void LFightObject::UpdateBaseState(LBaseState newState) {
    if (newState == m_baseState)
        return;
    // Holds the unit until the end of the call, as starting the AI may lead to its removal.
    const std::shared_ptr<LFightObject> self = Shared(*this);
    // The new state is set before the AI runs, so whatever the AI asks through StateCan is
    // answered by it.
    const LBaseState oldState = std::exchange(m_baseState, newState);

    // Relies on the order of the enum, with STATE_WIN as the last valid value. An invalid state is
    // logged but stays set.
    if (newState > STATE_WIN) {
        LogInvalidState(newState);
    } else if (newState == STATE_IDLE && AwaitsAI(oldState) && HasAI(m_objectType)) {
        TryPassiveAI();
        StartAI();
    } else if (newState == STATE_BEFLY) {
        StopAIScript();
    } else if (newState == STATE_DEPLOY) {
        TryPassiveAI();
    }

    // A unit that leaps goes on showing the skill that makes it leap.
    if (newState != STATE_FLY && m_holder.NeedUIDisplay())
        ShowBaseState(newState);
}

// Going idle is refused while the unit is dead, moving, using a skill or held by a state, so
// callers that stop a move must do so first.
void LFightObject::TryIdleState() {
    if (!IsDeath() && StateCan(STATECAN_IDLE) && !IsMoving() && !m_currSkill)
        UpdateBaseState(STATE_IDLE);
}

void LFightObject::TryBeControlledState(std::string animation) {
    if (IsDeath())
        return;
    // Stored before the change of state, so that it is in place when the view is told.
    m_subStateAnimation = std::move(animation);
    UpdateBaseState(STATE_BECONTROLLED);
}

bool LFightObject::CanBeAttack(const LBaseObject* /*fromObj*/, const LFightSkill* fightSkill,
                               int32_t /*hurtIndex*/) const {
    if (m_unitType == Config::UtBullet || IsDeath())
        return false;
    // Without a skill to judge by, being open to either kind of attack is enough.
    if (!fightSkill)
        return StateCan(STATECAN_BENORMAL_ATTACKED) || StateCan(STATECAN_BESKILL_ATTACKED);
    const bool isGeneral = fightSkill->GetSkillIndex() == LSkillIndex::INDEX_TYPE_GENERAL;
    return StateCan(isGeneral ? STATECAN_BENORMAL_ATTACKED : STATECAN_BESKILL_ATTACKED);
}

}  // namespace Zorlo
