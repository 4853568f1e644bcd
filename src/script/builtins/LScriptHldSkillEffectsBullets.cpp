/*
 * Lets scripts create, aim, launch and remove bullets. Both creating calls end in MakeBullet,
 * which asks the field's BattleServerMgr for the bullet, gives it its target and launch data, and
 * returns it as the call's result. MakeBullet does not call Launch; the script hands the bullet to
 * Handle_LaunchBullet for that, and may aim it anew with Handle_SetBulletTarget. In the calls that
 * create, the handle is the shooter, while in those that read the owner or set the target it is
 * the bullet itself. The handlers without _Real deal with the raw arguments and pass typed values
 * on to their workers.
 */
#include <fmt/core.h>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/skills/LBulletObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldSkillEffects.h"
#include "script/builtins/ScriptUnits.h"

namespace Zorlo::LScriptHldSkill {

namespace {

/// A bullet of a skill flies until its script ends it.
constexpr int32_t kNoTimeout = 0;

/// How the two makers differ.
struct Flight {
    // FORWARD for the straight bullet, PARABOLA for the thrown one.
    LDirectionType direction;
    // Taken from the script for a parabola, and 0 for a straight flight.
    int32_t riseHeight;
    std::string_view failure;  ///< The line that a bullet which cannot be made leaves, before its id.
};

/// Left out, or naming nothing. A number or a boolean counts as given, and reads as the origin.
bool IsGiven(const LRV& value) { return !value.IsNull(); }

/// The owner's attach point, turned with its yaw as it stands, not snapped.
XVector3 LaunchPoint(LScriptObject* handleObj, Config::ECAttachId attachPoint) {
    // Comes back as a reference, so an owner of the wrong kind has to be dealt with inside
    // OwnerAs; the lines below rely on having a unit.
    const LFightObject& source = OwnerAs<LFightObject>(
        handleObj, "A bullet that is given no start leaves from its owner, which is no unit.");
    // The offset is relative to the unit and its heading, so it must be turned before the position
    // is added. Turning the sum instead would swing the whole position around the origin of the
    // field.
    const XVector3 offset = source.GetAttachDiffPos(attachPoint);
    return source.GetPosition() + TurnByYaw(offset, source.GetAngle().ToEngineDegree());
}

// The common body of both creating calls. The start comes before the target here, and both are
// LRV, so the compiler does not notice when a caller swaps them. A bullet that cannot be made is
// logged and the call finishes without a value, so the script has to expect an empty result.
void MakeBullet(ILScript& script, LScriptObject* handleObj, LScriptExecResult& rc, int32_t bulletId,
                int32_t skillId, Config::ECAttachId attachPoint,
                const std::shared_ptr<LFightObject>& targetObj, const LRV& startPos, const LRV& targetPos,
                int32_t speed, LRVSpan baseVals, const Flight& flight) {
    // May be null, since only LaunchPoint insists on an owner, and it runs only when the script
    // gives no start.
    LFightObject* const source = As<LFightObject>(handleObj);
    const XVector3 start = IsGiven(startPos) ? startPos.GetVector3() : LaunchPoint(handleObj, attachPoint);
    // Zero fills the place of a point that was left out. A script that names only a unit therefore
    // has SetTarget called with that unit and (0, 0, 0).
    const XVector3 target = IsGiven(targetPos) ? targetPos.GetVector3() : XVector3::zero;

    LHolder& holder = script.holder();
    // The attach point is passed on even when the script gave its own start and LaunchPoint was
    // not asked.
    const std::shared_ptr<LBulletObject> bullet =
        holder.BattleServerMgr().CreateBullet(&script, source, bulletId, skillId, start, flight.direction,
                                              speed, attachPoint, kNoTimeout, flight.riseHeight);
    // For bullet 1203 the log gets the flight's failure text followed by 1203. The return keeps
    // the lines below from using a null bullet.
    if (!bullet) {
        holder.Logger().LogError(fmt::format("{}{}", flight.failure, bulletId));
        return rc.Finish();
    }
    // Target and launch data are set before the bullet goes back to the script, so they are in
    // place whenever the script launches it.
    bullet->SetTarget(targetObj.get(), target);
    bullet->CreateLaunchData(baseVals);
    rc.Finish(bullet);
}

}  // namespace

// Expects the bullet as the handle, so it is called on a bullet and not on the unit that shot it.
// A handle of another kind ends in an error instead of an empty owner.
void Handle_GetBulletOwner_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc) {
    const LBulletObject* const bullet = As<LBulletObject>(handleObj);
    if (!bullet)
        return rc.Error(script, "", handleObj, lco, "Handle_GetBulletOwner_Real failed,bullet is null");
    rc.Finish(bullet->GetOwner());
}

// Takes the target position before the start position, the reverse of
// Handle_CreateBulletParabola_Real. The call to MakeBullet puts them in its order, so keep the
// names matched when changing either signature.
void Handle_CreateBullet_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                              int32_t bulletId, int32_t skillId, Config::ECAttachId attachId,
                              const std::shared_ptr<LFightObject>& targetObj, const LRV& targetPos,
                              const LRV& startPos, int32_t speed, LRVSpan baseVal) {
    MakeBullet(script, handleObj, rc, bulletId, skillId, attachId, targetObj, startPos, targetPos, speed,
               baseVal, {LDirectionType::FORWARD, 0, "Handle_CreateBullet_Real failed for bulletId:"});
}

// The height comes before the speed in the script's arguments. It travels in the Flight, while the
// speed is a plain argument of MakeBullet; both are int32_t, so a swap would compile.
void Handle_CreateBulletParabola_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*,
                                      LScriptExecResult& rc, int32_t bulletId, int32_t skillId,
                                      Config::ECAttachId attachIndex,
                                      const std::shared_ptr<LFightObject>& targetObj, const LRV& startPos,
                                      const LRV& targetPos, int32_t height, int32_t speed, LRVSpan baseVal) {
    MakeBullet(script, handleObj, rc, bulletId, skillId, attachIndex, targetObj, startPos, targetPos, speed,
               baseVal, {LDirectionType::PARABOLA, height, "Handle_CreateBullet failed for bulletId:"});
}

// Both arguments must be passed even if one of them names nothing: to aim at a bare point, a
// script gives an empty unit and then the position.
void Handle_SetBulletTarget(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco, "Handle_SetBulletTarget failed, args is error");
    CallWorker(Handle_SetBulletTarget_Real, script, handleObj, lco, rc, args);
}

void Handle_SetBulletTarget_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const std::shared_ptr<LFightObject>& targetObj,
                                 const LRV& targetPos) {
    LBulletObject* const bullet = As<LBulletObject>(handleObj);
    // One of the two targets is enough, and both may be given. With neither, the error is raised
    // before SetTarget, so the bullet keeps the target it had.
    if (!bullet || (!targetObj && !IsGiven(targetPos))) {
        return rc.Error(script, "", handleObj, lco,
                        "Handle_SetBulletTarget_Real failed, Args Error:" + TextOf(targetObj.get()));
    }
    // The same rule as in MakeBullet: a unit without a point goes in with zero as the point.
    bullet->SetTarget(targetObj.get(), IsGiven(targetPos) ? targetPos.GetVector3() : XVector3::zero);
    // The result is the bullet that was passed in as the handle, not a new one.
    rc.Finish(Shared(bullet));
}

void Handle_RemoveBullet(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t, LRVSpan args) {
    Handle_RemoveBullet_Real(script, handleObj, lco, rc, ReadOrNull<LBulletObject>(args[0]));
}

// Removes the bullet by its key among the objects of type UtBullet. An empty bullet is only
// logged, and the call finishes either way, so the script gets no sign of the difference.
void Handle_RemoveBullet_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                              const std::shared_ptr<LBulletObject>& bulletObj) {
    LHolder& holder = script.holder();
    if (bulletObj)
        holder.BattleServerMgr().RemoveObject(Config::UtBullet, bulletObj->GetObjectKey());
    else
        holder.Logger().LogError("Handle_RemoveBullet failed, bulletObj null == exist,bulletObj:");
    rc.Finish();
}

void Handle_LaunchBullet(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    // Without a bullet the call has no state, which ends the tag.
    if (argsLength < 1)
        return script.holder().Logger().LogError("Handle_LaunchBullet failed, args is null");
    // With one argument the delay is 0; with two, the second is the delay.
    const int32_t delayTime = argsLength > 1 ? args[1].GetInt() : 0;
    Handle_LaunchBullet_Real(script, handleObj, lco, rc, ReadOrNull<LBulletObject>(args[0]), delayTime);
}

// Neither an empty bullet nor a refused launch is an error of the call: both leave a log line, and
// the script's call finishes as it does after a launch.
void Handle_LaunchBullet_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                              const std::shared_ptr<LBulletObject>& bulletObj, int32_t delayTime) {
    XLogInAbstract& logger = script.holder().Logger();
    // The order of the tests matters, as Launch is called on the bullet in the second one. A false
    // from Launch is logged as a bullet that was launched before.
    if (!bulletObj)
        logger.LogError("Handle_LaunchBullet_Real failed, bulletObj null == exist,bulletObj:");
    else if (!bulletObj->Launch(delayTime))
        logger.LogError("Handle_LaunchBullet_Real failed, bulletObj already launched,bulletObj:" +
                        bulletObj->ToString());
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldSkill
