/*
 * Reads and changes where an object stands, which way it faces and its size, starts jumps and fire
 * moves, and searches for positions. Placement calls work on an LBaseObject, while the moves and
 * the search along a line need an LFightObject. The two grid searches take the path finder from
 * the script's holder, let it fill a local vector, and finish with that vector only when the
 * search reports success. The pick from a list of points uses no owner at all.
 */
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/pools/ScriptPool.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/PathNodeState.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldObject.h"
#include "script/values/Boxed.h"

namespace Zorlo::LScriptHldObject {

namespace {

/// What JumpTo and FireTo need of a move, in centimetres, to make one at all.
constexpr int32_t kLeastMoveCM = 10;
/// The cells that stop a straight walk: EMPTY and BORDER.
constexpr int32_t kLineStopMask =
    static_cast<int32_t>(PathNodeState::EMPTY) | static_cast<int32_t>(PathNodeState::BORDER);
/// GetNearPosition asks for a cell, not for room around it, and forbids no state of its own.
constexpr int32_t kNoCollisionRadius = 0;

// Gives 1, 0 or -1 without subtracting, so 64-bit distances neither overflow nor get cut.
// Compare(3000000000, 0) is 1, while that difference narrowed to 32 bits would be -1294967296 and
// turn the order round.
int32_t Compare(int64_t a, int64_t b) { return (a > b) - (a < b); }

/// A vector for a script, as LRObj boxes one, but in a box from the scripts' pool.
LRObj PooledVector(LHolder& holder, const XVector3& vector) {
    return {XDataType::XDVector3, holder.ScriptPool().Make<Boxed<XVector3>>(vector)};
}

}  // namespace

void Handle_GetPosition_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc) {
    const LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_GetPosition failed, handleObj not exist");
    // The position goes out in a pooled box, while the two grid searches below pass their plain
    // vector to Finish.
    rc.Finish(PooledVector(script.holder(), owner->GetPosition()));
}

void Handle_SetPosition(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    // Stops an empty call before CallWorker unpacks the position.
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_SetPosition failed, args is null");
    CallWorker(Handle_SetPosition_Real, script, handleObj, lco, rc, args);
}

void Handle_SetPosition_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const XVector3& pos) {
    LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner) {
        // The report carries the position that was asked for, since nothing has been moved.
        return rc.Error(script, pos.ToString(), handleObj, lco,
                        "Handle_SetPosition_Real failed, handleObj not exist");
    }
    owner->SetPosition(pos);
    rc.Finish();
}

void Handle_GetAngle_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                          LScriptExecResult& rc) {
    const LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner)
        return rc.Error(script, "baseObj", handleObj, lco,
                        "Handle_GetAngle_Real failed, handleObj not exist");
    // Answers in whole engine degrees, the unit in which LookTo takes its angle.
    rc.Finish(owner->GetAngle().ToEngineDegreeInt());
}

void Handle_LookAt_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        const XVector3& targetPos, int32_t speed) {
    LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner) {
        return rc.Error(script, ArgsDesc(targetPos.ToString(), speed), handleObj, lco,
                        "Handle_LookAt_Real failed, handleObj null == exist");
    }
    // The speed is passed on as it is, zero and below included; LookTo sorts those out itself.
    owner->LookAt(targetPos, speed);
    rc.Finish();
}

void Handle_LookTo_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t degree, int32_t speed) {
    LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner) {
        return rc.Error(script, ArgsDesc(degree, speed), handleObj, lco,
                        "Handle_LookTo_Real failed, handleObj not exist");
    }
    const XAngle angle = XAngle::CreateXAngleFromEngineDegree(static_cast<float>(degree));
    // Zero or a negative speed selects the overload that takes no speed. A call with 90 and 0 runs
    // LookTo(angle), and one with 90 and 30 runs LookTo(angle, 30).
    if (speed <= 0)
        owner->LookTo(angle);
    else
        owner->LookTo(angle, speed);
    rc.Finish();
}

void Handle_SetSize_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t size) {
    LBaseObject* const owner = As<LBaseObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_SetSize_Real failed, handleObj not exist");
    owner->SetSize(size);
    rc.Finish();
}

// A refused jump is no error: the unit's states decide.
void Handle_JumpTo_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                        const XVector3& targetPos, int32_t moveTime) {
    // The script gives a duration, so the speed argument is filled with 0 and moveTime is what
    // describes the jump.
    constexpr int32_t kSpeedOfTheTime = 0;
    OwnerAs<LFightObject>(handleObj).TryFlyToPos(targetPos, LDirectionType::FORWARD, kSpeedOfTheTime,
                                                 moveTime, kLeastMoveCM, nullptr);
    // Finish rather than Wait: the script goes on at once and is not held for moveTime.
    rc.Finish();
}

// Works as JumpTo does: the outcome of the attempt is not told to the script, and the call
// finishes without waiting for moveTime. No direction or speed is passed.
void Handle_FireTo_Real(ILScript&, LScriptObject* handleObj, ILScriptLco*, LScriptExecResult& rc,
                        const XVector3& targetPos, int32_t moveTime) {
    OwnerAs<LFightObject>(handleObj).TryFireToPos(targetPos, moveTime, kLeastMoveCM);
    rc.Finish();
}

// The owner lends only its deploy type. The line runs between the two given points, so the owner's
// own position plays no part, and the search stops at the cells in kLineStopMask.
void Handle_GetFutherPosition_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                   LScriptExecResult& rc, const XVector3& selfPos,
                                   const XVector3& targetPos) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco, "Handle_GetFutherPosition failed, handleObj not exist");
    XVector3 resultPos;
    // resultPos is an output of the search and is read only after it returns true.
    if (!script.holder().Core().PathFindMgr().NextPositionInLine(owner->GetDeployType(), selfPos, targetPos,
                                                                 kLineStopMask, resultPos)) {
        return rc.Error(script, ArgsDesc(selfPos.ToString(), targetPos.ToString()), handleObj, lco,
                        "Handle_GetFutherPosition failed, GetFutherPosition not found");
    }
    rc.Finish(resultPos);
}

void Handle_GetNearPosition_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                 LScriptExecResult& rc, const XVector3& fromPos, const UnitRef& targetObj,
                                 int32_t minGridRing, LDirectionType directionType) {
    // The owner only has to exist. The cast result is not kept, because everything the search
    // needs comes from the target and the arguments.
    if (!As<LBaseObject>(handleObj))
        return rc.Error(script, "handleObj", handleObj, lco,
                        "Handle_GetNearPosition failed, handleObj not exist");
    const LFightObject& target = Present(targetObj, "GetNearPosition has no unit to look around.");
    // The search takes the facing as an int, so the target's engine degrees are turned into a
    // whole number first.
    const int32_t targetDegrees = MathX::FixToInt(target.GetAngle().ToEngineDegree());
    XVector3 resultPos;
    // Looks around the target: its deploy type, position and facing go in, together with the
    // script's starting point, smallest ring and direction.
    if (!script.holder().Core().PathFindMgr().GetNearPosition(
            target.GetDeployType(), fromPos, target.GetPosition(), targetDegrees, minGridRing,
            static_cast<int32_t>(directionType), resultPos, kNoCollisionRadius, PathNodeState::UNDEFINED)) {
        // All four script inputs are put in the report, with the direction by name, so that a
        // failed search can be repeated from the log.
        return rc.Error(script,
                        ArgsDesc(fromPos.ToString(), target.ToString(), minGridRing, EnumName(directionType)),
                        handleObj, lco, "Handle_GetNearPosition failed, GetNearPosition not found");
    }
    rc.Finish(resultPos);
}

// The script keeps the table sorted. Of two points at the same distance the earlier stays first.
void Handle_GetNearestPosFromList_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                       const ValueTable& tab, const XVector3& srcPoint) {
    // Bound by reference, so the sort below works on the table's own list. A copy here would leave
    // the script's table in its old order.
    XTable<IXData>::List& points = Present(tab, "GetNearestPosFromList has no table.").GetAll();
    // A full stable sort instead of a search for the smallest, because the new order is part of
    // the result. Points at squared distances 9, 4, 4 end as 4, 4, 9, and the one that was second
    // in the table is now in front.
    StableSort(points, [&](const std::shared_ptr<IXData>& a, const std::shared_ptr<IXData>& b) {
        return Compare(MathX::FlatSquareDistance(srcPoint, a->GetVector3()),
                       MathX::FlatSquareDistance(srcPoint, b->GetVector3()));
    });
    // Sorting an empty list does nothing, but front() on one is undefined, so the test must stay
    // ahead of the line below.
    if (points.empty())
        throw std::out_of_range("GetNearestPosFromList has an empty table.");
    rc.Finish(*points.front());
}

}  // namespace Zorlo::LScriptHldObject
