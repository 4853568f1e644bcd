/*
 * Answers the built-ins that compute with plain positions: building them, measuring between them,
 * picking points and reading or changing single components. MathX::UNDEFINE_POS is the marker for
 * a position that does not exist, and the workers that measure or pick a point refuse it with an
 * error that shows the positions. The random point uses the battle's generator through
 * RandomPointAround, which other code can call with a generator of its choice.
 */
#include <fmt/core.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/Collision2DTools.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldUtil {

namespace {

// How scripts number a vector's components.
constexpr int32_t kFieldX = 1;
// The numbers run on from kFieldX without a gap, and the workers rely on it: subtracting kFieldX
// from a field gives the vector's index.
constexpr int32_t kFieldY = 2;
constexpr int32_t kFieldZ = 3;

// One missing end is enough to make a distance or a direction meaningless, so either one counts.
bool EitherUndefined(const XVector3& fromPos, const XVector3& targetPos) {
    return fromPos == MathX::UNDEFINE_POS || targetPos == MathX::UNDEFINE_POS;
}

// Shows both positions, so that the log tells which of the two was the undefined one.
std::string FailedBetween(std::string_view worker, const XVector3& fromPos, const XVector3& targetPos) {
    return fmt::format("{} failed, fromPos:{},targetPos:{}", worker, fromPos.ToString(),
                       targetPos.ToString());
}

}  // namespace

XVector3 RandomPointAround(LRandom& random, const XVector3& center, int32_t range) {
    // Range leaves out its upper bound: around 100 with a range of 50, x runs from 50 to 149. The
    // two draws are separate statements to keep x before z, which the arguments of a single call
    // would not guarantee.
    const int32_t x = random.Range(center.x - range, center.x + range);
    const int32_t z = random.Range(center.z - range, center.z + range);
    return {x, center.y, z};
}

void Handle_CreatePosition_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t x,
                                int32_t y, int32_t z) {
    rc.Finish(XVector3(x, y, z));
}

void Handle_GetPointAtDir_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, const XVector3& fromPos, const XVector3& targetPos,
                               int32_t distance) {
    // The inputs are not tested beforehand. Failure is told by the undefined position that comes
    // back, so it has to be caught here before a script can take it for a real point.
    const XVector3 point = Collision2DTools::TestGetPointAtDir(fromPos, targetPos, distance, true);
    if (point == MathX::UNDEFINE_POS)
        return rc.Error(script, "", handleObj, lco,
                        FailedBetween("Handle_GetPointAtDir_Real", fromPos, targetPos));
    rc.Finish(point);
}

void Handle_GetRandomPoint_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, const XVector3& fromPos, int32_t range) {
    // Comes before the draws, so a refused call does not advance the generator. Without it the
    // marker would serve as a centre and yield a point that looks valid.
    if (fromPos == MathX::UNDEFINE_POS)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_GetRandomPoint failed, fromPos:" + fromPos.ToString());
    rc.Finish(RandomPointAround(script.holder().Core().Random(), fromPos, range));
}

void Handle_GetXVectorMagnitude_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                     LScriptExecResult& rc, const XVector3& fromPos,
                                     const XVector3& targetPos) {
    if (EitherUndefined(fromPos, targetPos))
        return rc.Error(script, "", handleObj, lco,
                        FailedBetween("Handle_GetXVectorMagnitude_Real", fromPos, targetPos));
    // Only the length leaves the worker, so the order of the two positions does not matter here,
    // unlike in GetDirVector.
    rc.Finish((targetPos - fromPos).magnitude());
}

void Handle_GetDirVector(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    // Only too few arguments are refused. Further ones are ignored, because CallWorker reads just
    // as many as the worker has parameters.
    if (argsLength < 2)
        return rc.Error(script, "", handleObj, lco, "Handle_GetDirVector failed, args not exist");
    CallWorker(Handle_GetDirVector_Real, script, handleObj, lco, rc, args);
}

void Handle_GetDirVector_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const XVector3& fromPos, const XVector3& targetPos) {
    if (EitherUndefined(fromPos, targetPos)) {
        return rc.Error(script, SpacedArgsDesc(fromPos.ToString(), targetPos.ToString()), handleObj, lco,
                        FailedBetween("Handle_GetDirVector_Real", fromPos, targetPos));
    }
    // Points from the first position toward the second; swapping them reverses it. Normalizing
    // drops the distance, which GetXVectorMagnitude gives.
    rc.Finish((targetPos - fromPos).normalized());
}

void Handle_GetVectorField_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                const XVector3& vector, int32_t field) {
    // Field 2 becomes index 1, which is y. The test keeps the index within the vector: a field
    // such as 0 or 7 never reaches it and falls back to z.
    rc.Finish(field == kFieldX || field == kFieldY ? vector[field - kFieldX] : vector.z);
}

// The vector comes by value, so the change is made to the worker's own copy. A script has to use
// the returned vector to see it.
void Handle_SetVectorField_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                XVector3 vector, int32_t field, int32_t value) {
    // Guards the index below: fields 1 to 3 become 0 to 2. Any other field, 0 for instance, is
    // logged.
    if (field >= kFieldX && field <= kFieldZ)
        vector[field - kFieldX] = value;
    else
        script.holder().Logger().LogError(fmt::format("Handle_SetVectorField_Real failed, field:{}", field));
    // Reached after a bad field too, which makes that no error for the script: it goes on with the
    // vector as it was.
    rc.Finish(vector);
}

}  // namespace Zorlo::LScriptHldUtil
