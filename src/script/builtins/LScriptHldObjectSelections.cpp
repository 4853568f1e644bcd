/*
 * Picks the nearest or farthest unit of a list for a script, and tells which unit another one
 * pursues. Both picks share one scan over the list and differ only in the comparison handed to it.
 * An empty list is no error: the call finishes with an empty reference.
 */
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldObject.h"

namespace Zorlo::LScriptHldObject {

namespace {

constexpr std::string_view kNullInList = "A list of units holds a null.";

/// The squared distance in its low 32 bits, as stored battles compare it.
int32_t TruncatedSqrDistance(const LFightObject& a, const LFightObject& b) {
    // A squared distance of 2500000000 becomes -1794967296, which GetNearest takes as nearer than
    // any positive one. Comparing in 64 bits would change which unit wins.
    return static_cast<int32_t>(MathX::SqrDistance(a.GetPosition(), b.GetPosition()));
}

/// The unit that `better` prefers to all that come before it. An owner that is no unit fails only once
/// there is something to measure.
template <class Better>
UnitRef PickByDistance(LScriptObject* handleObj, const XTable<LFightObject>& units, Better better) {
    constexpr int32_t kNoneYet = -1;
    int32_t best = kNoneYet;
    UnitRef kept;
    units.EachAction([&](const UnitRef& unit) {
        const int32_t distance =
            TruncatedSqrDistance(OwnerAs<LFightObject>(handleObj), Present(unit, kNullInList));
        // The first unit is taken without a comparison. Both callers pass a strict one, so a tie
        // keeps the earlier unit: with 9, 4, 4 the nearest is the second.
        if (best == kNoneYet || better(distance, best)) {
            best = distance;
            kept = unit;
        }
    });
    return kept;
}

}  // namespace

void Handle_GetNearest(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetNearest failed,args is null");
    CallWorker(Handle_GetNearest_Real, script, handleObj, lco, rc, args);
}

void Handle_GetNearest_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                            LScriptExecResult& rc, const UnitList& selector) {
    if (!selector)
        return rc.Error(script, "", handleObj, lco, "Handle_GetNearest_Real failed,selector is null");
    rc.Finish(PickByDistance(handleObj, *selector, std::less()));
}

void Handle_GetFarthest(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t, LRVSpan args) {
    const UnitList selector = args[0].GetValue<XTable<LFightObject>>();
    // Tested here as well as in the worker, so the worker's own message shows up only when it is
    // called directly.
    if (!selector)
        return rc.Error(script, "", handleObj, lco, "Handle_GetFarthest failed,selector is null");
    Handle_GetFarthest_Real(script, handleObj, lco, rc, selector);
}

void Handle_GetFarthest_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const UnitList& selector) {
    if (!selector)
        return rc.Error(script, "", handleObj, lco, "Handle_GetFarthest_Real failed,selector is null");
    rc.Finish(PickByDistance(handleObj, *selector, std::greater()));
}

void Handle_GetPursueTarget_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                 const UnitRef& lFightObj) {
    // The unit comes from the argument and the handle is ignored. Without one the call logs and
    // throws, leaving rc untouched.
    if (!lFightObj) {
        script.holder().Logger().LogError("Handle_GetPursueTarget_Real obj is null");
        throw NullError("GetPursueTarget has no unit.");
    }
    rc.Finish(lFightObj->GetPursueTarget());
}

}  // namespace Zorlo::LScriptHldObject
