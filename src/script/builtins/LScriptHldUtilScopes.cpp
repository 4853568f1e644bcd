/*
 * Creates the target areas that scripts work with and reads an area's position back. Creation
 * settles the type first, then the heading, and only then fills an area taken from the holder's
 * script pool. The order matters, since the type decides whether an owner is needed at all.
 * Reading a position turns each kind of unusable argument into null, so that one test in the
 * worker reports them all.
 */
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LFightScope.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/ILScript.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldUtil {

namespace {

/// As the first size, it asks for the whole field whatever the type.
constexpr int32_t kUnlimitedSize = -1;

// Tells which types need a heading, and so an owner when the script gives none. Keep it in step
// with MakeScope: a type that passes `forward` on but is missing here would silently get a default
// heading.
bool HasDirection(int32_t scopeType) {
    return scopeType == Config::ScopeRect || scopeType == Config::ScopeSector;
}

/// An unknown type gives an area that holds nobody. It comes from the scripts' pool.
std::shared_ptr<LFightScope> MakeScope(ScriptPool& pool, int32_t scopeType, const XVector3& center,
                                       int32_t size, int32_t spread, XAngle forward) {
    auto scope = pool.Make<LFightScope>();
    if (scopeType == Config::ScopeFullScreen)
        scope->InitFullScreen();
    else if (scopeType == Config::ScopeRect)
        scope->InitRectangle(center, size, spread, forward);
    else if (scopeType == Config::ScopeSector)
        scope->InitSector(center, size, static_cast<float>(spread), forward);
    else if (scopeType == Config::ScopeCircle)
        scope->InitCircle(center, size);
    else if (scopeType == Config::ScopeStraight)
        scope->InitStraight(center, size);
    return scope;
}

}  // namespace

void Handle_CreateScope_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t scopeType, const XVector3& center, int32_t size,
                             int32_t spread, std::optional<int32_t> degrees) {
    // Has to come before the heading is settled. A sector of size -1 without degrees becomes a
    // full-screen area here, HasDirection then says no, and the call succeeds even without an
    // owner.
    if (size == kUnlimitedSize)
        scopeType = Config::ScopeFullScreen;
    // Stays at its default for the types without a direction, where MakeScope does not use it.
    XAngle forward;
    // Degrees given by the script win over the owner, which is then not looked at. A script whose
    // owner is no fight object can thus still create a rectangle or a sector.
    if (degrees) {
        forward = XAngle::CreateXAngleFromEngineDegree(static_cast<float>(*degrees));
    } else if (HasDirection(scopeType)) {
        const LFightObject* const owner = As<LFightObject>(handleObj);
        if (!owner)
            return rc.Error(script, "", handleObj, lco, "Handle_CreateScope_Real failed, fightObj is null");
        forward = owner->GetAngle();
    }
    rc.Finish(MakeScope(script.holder().ScriptPool(), scopeType, center, size, spread, forward));
}

void Handle_GetScopePos(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                        int32_t argsLength, LRVSpan args) {
    if (argsLength < 1)
        return rc.Error(script, "", handleObj, lco, "Handle_GetScopePos, args null!");
    // The argument is read only if this passes. ReadOrNull then turns an object of another kind
    // into null instead of letting the CastError out, so both cases arrive in the worker as null.
    const bool defined = LScriptUtils::ValidateDefinedArg(script.holder(), args, 0, argsLength);
    Handle_GetScopePos_Real(script, handleObj, lco, rc, defined ? ReadOrNull<LFightScope>(args[0]) : nullptr);
}

void Handle_GetScopePos_Real(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, const std::shared_ptr<LFightScope>& scope) {
    // Tested here and not only in the handler, because compiled scripts call the worker directly
    // and may pass null as well.
    if (!scope)
        return rc.Error(script, "", handleObj, lco, "Handle_GetScopePos param error:");
    rc.Finish(scope->GetOriginalPoint());
}

}  // namespace Zorlo::LScriptHldUtil
