/*
 * Connects path-finding calls in scripts to the unit's move controller and its own move methods. A
 * script gets a key from GetPathTo and hands it to one of the two walks, which both refuse the key
 * 0. The walks share their argument reading and key check, and differ in their texts and in the
 * unit method they end in. IsMoving and GetPathTo report an owner that is no fight object through
 * rc.Error, while the calls that move or stop it leave that to OwnerAs with kNoUnit.
 */
#include "script/builtins/LScriptHldPathFinding.h"

#include <fmt/core.h>

#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "script/ILScript.h"
#include "script/LScriptCheck.h"
#include "script/LScriptUtils.h"
#include "script/builtins/ScriptUnits.h"

namespace Zorlo::LScriptHldPathFinding {

namespace {

/// What a path mover's key is when the unit needs to go nowhere.
constexpr int32_t kNoPath = 0;

/// What the built-ins that move the owner say of one that is no fight object.
constexpr OwnerComplaint kNoUnit = "The owner of the call is no fight object.";

using PathWorker = decltype(Handle_MoveWithPath_Real);

/// What the two walks along a path say of their bad arguments.
struct PathMoveTexts {
    std::string_view noPathKey;
    std::string_view noMinDistance;
    std::string_view nullPathKey;  ///< The key follows.
};

// Filled by position, so the three strings must keep the order in which the struct declares its
// fields.
constexpr PathMoveTexts kMoveWithPathTexts{
    "Handle_MoveWithPath failed, input args error, pathKey not exists",
    "Handle_MoveWithPath failed, input args error, minDistance not exists",
    "Handle_MoveWithPath_Real failed, Pathkey is null. pathKey:"};
constexpr PathMoveTexts kMoveWithPathTargetPosTexts{
    "Handle_MoveWithPathTargetPos failed, input args error, pathKey not exists",
    "Handle_MoveWithPathTargetPos failed, input args error, minDistance not exists",
    "Handle_MoveWithPathTargetPos_Real failed, Pathkey is null. pathKey:"};

/// The path's key and the distance are checked, and the target is taken as it comes.
void ReadPathMove(const PathMoveTexts& texts, PathWorker& worker, ILScript& script, LScriptObject* handleObj,
                  ILScriptLco* lco, LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    constexpr int32_t kPathKeyArg = 0;
    constexpr int32_t kTargetArg = 1;
    constexpr int32_t kMinDistanceArg = 2;
    int32_t pathKey = 0;
    int32_t minDistance = 0;
    // The key is read before the distance, so when both are bad only the key is reported.
    if (!LScriptUtils::TryGetArg_Int(script.holder(), args, kPathKeyArg, argsLength, pathKey))
        return rc.Error(script, "", handleObj, lco, texts.noPathKey);
    if (!LScriptUtils::TryGetArg_Int(script.holder(), args, kMinDistanceArg, argsLength, minDistance))
        return rc.Error(script, "", handleObj, lco, texts.noMinDistance);
    // The target is read last, after both numbers have passed. It is not tested for null here or
    // in CheckPathKey, so an absent one travels on to the unit's move method.
    worker(script, handleObj, lco, rc, pathKey, args[kTargetArg].GetValue<LFightObject>(), minDistance);
}

/// False, with an error, for the key of no path.
bool CheckPathKey(const PathMoveTexts& texts, ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                  LScriptExecResult& rc, int32_t pathKey, const LFightObject* targetObj,
                  int32_t minDistance) {
    // Only 0 is refused; any other number, negative ones included, counts as a key here.
    if (pathKey != kNoPath)
        return true;
    // False means that rc already holds the error, so the caller has to return without finishing.
    // For the key 0 the message ends in "pathKey:0".
    rc.Error(script, ArgsDesc(pathKey, TextOf(targetObj), minDistance), handleObj, lco,
             fmt::format("{}{}", texts.nullPathKey, pathKey));
    return false;
}

}  // namespace

void Handle_IsMoving_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                          LScriptExecResult& rc) {
    const LFightObject* const unit = As<LFightObject>(handleObj);
    if (!unit)
        return rc.Error(script, "", handleObj, lco, "Handle_IsMoving_Real failed, handleObj not exist");
    rc.Finish(unit->totalMoveCtrl().IsMoving());
}

void Handle_FlyTo_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                       const XVector3& targetPos, int32_t moveTime, int32_t minDistance) {
    // Fetched before rc is touched, so a bad owner fails before a wait has been set up.
    LFightObject& unit = OwnerAs<LFightObject>(handleObj, kNoUnit);
    // With a moveTime of 500 the script waits on a check made for 500; with 0 or less it goes
    // straight on.
    if (moveTime <= 0)
        rc.Finish();
    else
        rc.Wait(LScriptCheck::CreateWaitCheck(script, moveTime, nullptr));
    // Runs in both cases, and its result is not used. moveTime is not passed along: it sets the
    // script's wait, not the pace of the flight.
    unit.TryFlyToPos(targetPos, minDistance);
}

void Handle_GetPathTo_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                           LScriptExecResult& rc, const XVector3& targetPos, int32_t /*maxSearchCount*/) {
    // Comes before the owner check, so a call that is wrong in both ways reports the target.
    if (targetPos == XVector3::undefined)
        return rc.Error(script, "", handleObj, lco, "Handle_GetPathTo failed, targetPos undefined");
    LFightObject* const unit = As<LFightObject>(handleObj);
    if (!unit)
        return rc.Error(script, "", handleObj, lco, "Handle_GetPathTo failed, funcObj not exist");
    // An exact comparison: a unit that is off by the smallest step still asks the path mover for a
    // key.
    const bool there = unit->GetPosition() == targetPos;
    // On the spot already, the mover is not asked and the script gets 0. A walk given that 0 ends
    // in an error, so a script should test the key before using it.
    rc.Finish(there ? kNoPath : unit->totalMoveCtrl().pathMoveCtrl().GetPathKey(targetPos));
}

void Handle_MoveWithPath(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    // The texts and the worker belong together as a pair, since the worker checks the key with the
    // same set of texts.
    ReadPathMove(kMoveWithPathTexts, Handle_MoveWithPath_Real, script, handleObj, lco, rc, argsLength, args);
}

void Handle_MoveWithPath_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, int32_t pathKey,
                              const std::shared_ptr<LFightObject>& targetObj, int32_t minDistance) {
    // The key is tested before the owner, so with the key 0 the owner is never looked at.
    if (!CheckPathKey(kMoveWithPathTexts, script, handleObj, lco, rc, pathKey, targetObj.get(), minDistance))
        return;
    // The script gets the unit's own answer. targetObj keeps the target alive during the call,
    // which receives only a raw pointer.
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoUnit).TryPathMove(pathKey, targetObj.get(), minDistance));
}

void Handle_MoveWithPathTargetPos(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                  LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    ReadPathMove(kMoveWithPathTargetPosTexts, Handle_MoveWithPathTargetPos_Real, script, handleObj, lco, rc,
                 argsLength, args);
}

void Handle_MoveWithPathTargetPos_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                       LScriptExecResult& rc, int32_t pathKey,
                                       const std::shared_ptr<LFightObject>& targetObj, int32_t minDistance) {
    if (!CheckPathKey(kMoveWithPathTargetPosTexts, script, handleObj, lco, rc, pathKey, targetObj.get(),
                      minDistance))
        return;
    // Takes the same three values as the other walk but starts it through
    // TryPathMoveWithTargetPos, whose answer goes to the script.
    rc.Finish(OwnerAs<LFightObject>(handleObj, kNoUnit)
                  .TryPathMoveWithTargetPos(pathKey, targetObj.get(), minDistance));
}

void Handle_StopActiveMove_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc) {
    // Does not ask whether the unit is moving, and finishes without a value.
    OwnerAs<LFightObject>(handleObj, kNoUnit).StopActiveMove();
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldPathFinding
