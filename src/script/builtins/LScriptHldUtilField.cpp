/*
 * Answers the built-ins whose positions depend on units, on their configuration or on the map.
 * Each handler either hands its result to rc through Finish or reports why it cannot; GetTeamShape
 * alone checks its argument count here before passing on to its worker. The birth-scope point
 * draws from the battle's own generator, so its draws shift whatever is drawn after them. The
 * triangle is built from the script's owner, which therefore has to be a fight object.
 */
#include <fmt/core.h>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/units/objects/LFightObject.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XFQuaternion.h"
#include "script/ILScript.h"
#include "script/builtins/LScriptHldUtil.h"
#include "script/values/XTable.h"

namespace Zorlo::LScriptHldUtil {

namespace {

using Positions = XTable<XVector3>;

// Includes the level, which a script has to pass although the worker ignores it. It has to match
// the number of the worker's typed parameters, since CallWorker throws when an argument is
// missing.
constexpr int32_t kTeamShapeArgs = 6;

// How scripts number where one unit stands to another.
constexpr int32_t kInFront = 1;
constexpr int32_t kNotInFront = 2;

// Half of the 60 degrees at the owner's corner. The two far corners lie this much to either side
// of its heading.
constexpr float kHalfCornerDegrees = 30;
// Turns the distance from a triangle's middle to its corners into the length of its side. The
// rounding to 1.73 shows in the corners, so a more exact root would move them.
constexpr float kRootOfThree = 1.73f;

// Turns the apex's heading about the vertical axis and walks one side along it. Both far corners
// are equally distant from the apex and 60 degrees apart, which makes the third side as long as
// the other two. The turned vector is normalized first, so that only `metres` sets the length: 2
// metres give a side of 3.46.
XVector3 Corner(const LFightObject& apex, float degrees, float metres) {
    const XFVector3 turned(XFQuaternion::Euler(0, degrees, 0) * apex.HeadingVector().ToEngineVector3());
    return apex.GetPosition() + turned.normalized() * metres * kRootOfThree;
}

}  // namespace

void Handle_GetTeamShape(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                         int32_t argsLength, LRVSpan args) {
    // Demands the exact count, so a call with too many arguments is refused as well as one with
    // too few.
    if (argsLength != kTeamShapeArgs) {
        return rc.Error(script, "", handleObj, lco,
                        fmt::format("Handle_GetTeamShape failed, it takes {} args, count:{}", kTeamShapeArgs,
                                    argsLength));
    }
    CallWorker(Handle_GetTeamShape_Real, script, handleObj, lco, rc, args);
}

void Handle_GetTeamShape_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                              int32_t soldierNum, int32_t soldierStance, LBattleSide battleSide,
                              int32_t unitId, int32_t /*level*/, const XVector3& center) {
    // The row is needed only for the unit's radius, which goes into the layout of the soldiers.
    const Config::CfgUnit* const row = Config::PBData::UnitDic().TryGetValue(unitId).get();
    // The state stays unset. That ends a tag as an error does, but lets a loop go on.
    if (!row)
        return script.holder().Logger().LogError(
            fmt::format("Handle_GetTeamShape failed, unitId:{}", unitId));
    std::vector<XVector3> places = LBattleUtils::GetTeamShape(
        script.holder(), soldierNum, static_cast<SOLDIER_STANCE>(soldierStance), battleSide, row->radius());
    // The layout comes as offsets from the middle of the team. An offset of (100, 0, -50) around a
    // centre of (2000, 0, 300) becomes (2100, 0, 250).
    for (XVector3& place : places)
        place += center;
    rc.Finish(ScriptPool::MakeInCurrent<Positions>(std::span<const XVector3>(places)));
}

void Handle_GetRandomPointInBirthScope_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                            LScriptExecResult& rc, LBattleSide battleSide) {
    const MapData& map = script.holder().MapDataMgr().GetCurMapData();
    const MapScopeData* const scope =
        map.GetMapScopeData(MapScopeData::TYPE_BIRTH, battleSide, MapData::kAnyIndex);
    // Refused before the first draw, so a side without a birth area leaves the random sequence
    // untouched.
    if (!scope) {
        return rc.Error(
            script, "", handleObj, lco,
            "Handle_GetRandomPointInBirthScope failed scope is null, battleSide:" + EnumName(battleSide));
    }
    LRandom& random = script.holder().Core().Random();
    const XVector3 center = scope->Center();
    // The draws stand in statements of their own because C++ does not fix the order in which a
    // call's arguments are evaluated. Put inside the XVector3 below, z could be drawn first and
    // the result would change. The height is always 0, whatever the centre's is.
    const int32_t x = random.Range(center.x - scope->HalfWidth(), center.x + scope->HalfWidth());
    const int32_t z = random.Range(center.z - scope->HalfDepth(), center.z + scope->HalfDepth());
    rc.Finish(XVector3(x, 0, z));
}

void Handle_CreateEquilTriangle_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                     LScriptExecResult& rc, int32_t length) {
    const LFightObject* const owner = As<LFightObject>(handleObj);
    if (!owner)
        return rc.Error(script, "", handleObj, lco,
                        "Handle_CreateEquilTriangle_Real failed, fightObj is null");
    // An integer division, made before the conversion to float: 250 centimetres count as 2 metres.
    // Anything shorter than one metre becomes 0, and all three corners then fall on the owner's
    // position.
    const auto metres = static_cast<float>(length / XDefine::UNIT_CM_PER_METRE);
    rc.Finish(std::make_shared<Positions>(Positions::List{Corner(*owner, -kHalfCornerDegrees, metres),
                                                          Corner(*owner, kHalfCornerDegrees, metres),
                                                          owner->GetPosition()}));
}

void Handle_GetObjFaceTo_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                              LScriptExecResult& rc, const std::shared_ptr<LFightObject>& fromObj,
                              const std::shared_ptr<LFightObject>& targetObj) {
    // Both are tested because a script may pass null for either, and both are dereferenced below.
    if (!fromObj || !targetObj)
        return rc.Error(script, "", handleObj, lco, "Handle_GetObjFaceTo failed, object is null");
    // The heading that counts is the second unit's, not the first's: the question is whether the
    // target has the first unit's position before it. Swapping the two arguments can therefore
    // change the answer.
    rc.Finish(targetObj->HasInFront(fromObj->GetPosition()) ? kInFront : kNotInFront);
}

}  // namespace Zorlo::LScriptHldUtil
