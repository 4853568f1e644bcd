/*
 * Sends units flying. SkillHurtOff calls DoSingleHurtOff for each living target, which fills a
 * record, asks Destination for the end of the flight, has the record move it to a place fit for
 * the unit, and starts the flight with OnSkillHurtOff. KnockByHit is the shorter way for a knock
 * that comes with a hit: it reads speed and time from the skill's row and starts the flight
 * itself. Both ways hand over the same callback, which lets the unit go idle.
 */
#include <optional>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/hurt/LSkillHurtBatchInfo.h"
#include "battle/units/hurt/LSkillHurtOffInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo::LSkillHurtUtils {

namespace {

constexpr int32_t kMsPerSecond = XDefine::UNIT_MS_PER_SECOND;

/// The end of a flight: the unit goes idle once no move is left. The unit's own movement hub keeps the
/// callback, so the unit outlives it.
struct IdleAfterLastMove {
    LFightObject& unit;

    void OnFlightEnd(int32_t movesLeft) const {
        // While other moves are left the unit must stay in its state, or it would go idle in the
        // middle of them.
        if (movesLeft <= 0)
            unit.TryIdleState();
    }
};

/// Bound to a copy of its own in the battle's pool, so that each flight's end is told apart as a closure's
/// would be, without going to the heap.
Delegate<void(int32_t)> IdleAfterLastMoveOf(LFightObject& unit) {
    return Bind<&IdleAfterLastMove::OnFlightEnd>(unit.holder().ScriptPool().Make<IdleAfterLastMove>(unit));
}

/// Nothing for a direction that a skill cannot knock in.
std::optional<XVector3> Destination(const LFightObject* source, XVector3 from,
                                    const LSkillHurtOffInfo& knock) {
    // Speed and time are multiplied before anything is divided, so that a time of less than a
    // second is not truncated away. UPDOWN rises half as far as UPWARD for the same speed and
    // time.
    const XVector3 climb = XVector3::up * knock.speed * knock.maxTimeMS;
    switch (knock.dirType) {
        case LDirectionType::UPDOWN: return from + climb / 2 / kMsPerSecond;
        case LDirectionType::UPWARD: return from + climb / kMsPerSecond;
        case LDirectionType::FORWARD: {
            if (!source)
                throw NullError("A unit cannot be knocked away from nobody.");
            // The unit vector from the source to the target, so the flight leads away from the
            // source. A speed of 300 for 500 milliseconds is 150 centimetres, or 1.5 metres along
            // it.
            const XFVector3 away = (from - source->GetPosition()).normalized();
            return from + away * knock.speed * knock.maxTimeMS / kMsPerSecond / XDefine::UNIT_CM_PER_METRE;
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<LSkillHurtBatchInfo> SkillHurtOff(LHolder& holder, LFightObject* srcObj,
                                                  Targets targetObjList, LDirectionType dirType,
                                                  LSpeedType speedType, int32_t speed, int32_t maxTime) {
    // Holds the source for the whole loop. It may be null, which upward knocks allow.
    const std::shared_ptr<LFightObject> source = Shared(srcObj);
    auto batch = holder.ScriptPool().Make<LSkillHurtBatchInfo>(targetObjList.size(), holder.ScriptPool());
    for (size_t index = 0; index < targetObjList.size(); ++index) {
        // A missing or dead target is passed over and leaves null in its slot, so the batch keeps
        // the same indices as the list. The other targets are still knocked.
        if (const auto& target = targetObjList[index]; target && !target->IsDeath())
            (*batch)[index] =
                DoSingleHurtOff(holder, source.get(), *target, dirType, speedType, speed, maxTime);
    }
    return batch;
}

std::shared_ptr<LSkillHurtOffInfo> DoSingleHurtOff(LHolder& holder, LFightObject* srcObj,
                                                   LFightObject& targetObj, LDirectionType dirType,
                                                   LSpeedType speedType, int32_t speed, int32_t maxTime) {
    auto knock = std::make_shared<LSkillHurtOffInfo>();
    knock->dirType = dirType;
    knock->speedType = speedType;
    knock->speed = speed;
    knock->maxTimeMS = maxTime;
    if (const std::optional<XVector3> destination = Destination(srcObj, targetObj.GetPosition(), *knock)) {
        knock->SetTargetPos(holder, targetObj.GetDeployType(), *destination);
        // The result is dropped, so the record is returned whether or not the unit took off.
        OnSkillHurtOff(targetObj, srcObj, *knock);
    } else {
        holder.Logger().LogError("DoSingleHurtOff error,unrealized dirType now");
    }
    return knock;
}

bool OnSkillHurtOff(LFightObject& hurtedObj, const LFightObject* fromObj,
                    const LSkillHurtOffInfo& hurtOffInfo) {
    // A unit that skills cannot attack at present stays where it is.
    if (!hurtedObj.StateCan(LStateCan::STATECAN_BESKILL_ATTACKED))
        return false;
    // A unit that moves itself asks for the flight with TryFlyToPos, while one moved by another,
    // or by nobody, is made to fly.
    if (&hurtedObj == fromObj) {
        return hurtedObj.TryFlyToPos(hurtOffInfo.GetTargetPos(), hurtOffInfo.dirType, hurtOffInfo.speed,
                                     hurtOffInfo.maxTimeMS, 0, IdleAfterLastMoveOf(hurtedObj));
    }
    return hurtedObj.PassiveFlyToPos(hurtOffInfo.GetTargetPos(), hurtOffInfo.dirType, hurtOffInfo.speed,
                                     hurtOffInfo.maxTimeMS, 0, IdleAfterLastMoveOf(hurtedObj));
}

void KnockByHit(LFightObject& target, const LFightObject& attacker, const Config::CfgSoldierAffect& affect) {
    XVector3 direction;
    LDirectionType dirType = LDirectionType::UPWARD;
    if (affect.affecttype() == Config::AffectKnock) {
        direction = XVector3::up;
        dirType = LDirectionType::UPDOWN;
    } else if (affect.affecttype() == Config::AffectRepel) {
        // Just the z axis decides. With the attacker at 3 and the target at 8 the difference is
        // -5, so the target is pushed forward, away from the attacker. Equal positions count as
        // behind.
        const bool attackerBehind = attacker.GetPosition().z - target.GetPosition().z <= 0;
        direction = attackerBehind ? XVector3::forward : XVector3::back;
        dirType = LDirectionType::BACKWARD;
    }
    // The row's "force" is the time. Each of the two factors truncates.
    const XVector3 offset = direction * affect.force() * affect.speed() * XDefine::UNIT_SECOND_PER_MS *
                            XDefine::UNIT_METRE_PER_CM;
    // The end point goes straight to the unit, without the search for a walkable place that
    // SetTargetPos makes and without the state check of OnSkillHurtOff.
    target.PassiveFlyToPos(target.GetPosition() + offset, dirType, affect.speed(), affect.force(), 0,
                           IdleAfterLastMoveOf(target));
}

}  // namespace Zorlo::LSkillHurtUtils
