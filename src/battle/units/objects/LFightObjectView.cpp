// What a unit does for its view alone.
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "battle/units/objects/StateMotion.h"
#include "battle/units/skills/LBaseMotion.h"
#include "battle/units/skills/LFightSkill.h"

namespace Zorlo {

namespace {

// SendInitHp sends this value whatever health the unit has.
constexpr int32_t kFullHealthBar = 100;

}  // namespace

void LFightObject::ShowBaseState(LBaseState newState) {
    MotionId motion = StateMotion(newState);
    float speed = 1;
    if (newState == LBaseState::STATE_ATTACK) {
        // Without a current skill the general motion for the state is kept.
        if (m_currSkill)
            motion = LBaseMotion::GetMotionIdBySkillIndex(m_currSkill->GetSkillIndex());
        const float interval = GetAtkIntervalPercent();
        // A shorter interval plays the motion faster: 0.5 gives speed 2. An interval of 0 gives
        // speed 0, which avoids the division.
        speed = interval == 0 ? 0 : 1 / interval;
    }
    ShowMotion(newState, motion, speed);

    // Between two blows of its hero, the army fights on.
    if (const std::shared_ptr<LArmyObject> army = m_armyObject) {
        // An idle hero that still has a target keeps its army in the attack state. Otherwise the
        // army takes the hero's own state.
        const bool isEngaged = newState == LBaseState::STATE_IDLE && GetPursueTarget();
        army->UpdateBaseState(isEngaged ? LBaseState::STATE_ATTACK : newState, 0);
    }
}

void LFightObject::TryStartAnimation() { ShowAnimSpeed(1); }

void LFightObject::TryStopAnimation() { ShowAnimSpeed(0); }

// Speed 0 freezes the animation and 1 lets it run again. TakeSubStatePose freezes a unit this way,
// and RemoveSubState sets it going once both kinds of attack are allowed. A dead unit's animation
// is left alone.
void LFightObject::ShowAnimSpeed(float speed) {
    if (IsDeath())
        return;
    SendViewEvent<BattleEventArgs_UpdateBaseState>(*this, ColdEventId::FightObj_UpdateAnimSpeed,
                                                   [&](auto& args) { args.m_animatorSpeed = speed; });
}

void LFightObject::SendInitHp() {
    // The flag is set as it is read, so the bar is sent on the first call and later calls do
    // nothing.
    if (!std::exchange(m_bHasInitHp, true))
        DoSendShowHpBloodNum(kFullHealthBar);
}

void LFightObject::DoSendShowHpBloodNum(int32_t hp) {
    SendPlainViewEvent(*this, ColdEventId::FightObj_InitHud, hp);
}

// The event carries the target's key and not the target itself. CloseTowerAtkLine names no target.
void LFightObject::OpenTowerAtkLine(const LFightObject& target) {
    SendViewEvent<BattleEventArgs_OpenTowerAtkLine>(
        *this, ColdEventId::FightObj_OpenTowerLine,
        [&](auto& args) { args.m_objectKey = target.GetObjectKey(); });
}

void LFightObject::CloseTowerAtkLine() {
    SendViewEvent<BattleEventArgs_CloseTowerAtkLine>(*this, ColdEventId::FightObj_CloseTowerLine,
                                                     [](auto&) {});
}

void LFightObject::DestroyView() { SendPlainViewEvent(*this, ColdEventId::DestroyLoseFlagView); }

}  // namespace Zorlo
