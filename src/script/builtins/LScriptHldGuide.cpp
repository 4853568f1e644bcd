#include "script/builtins/LScriptHldGuide.h"

#include "engine/base/ProcessWide.h"
#include "script/builtins/LScriptHldGuideHooks.h"

namespace Zorlo::LScriptHldGuide {

GuideHooks& GuideHooks::Current() { return ProcessWide<GuideHooks>(); }

BuiltinBindings Bindings() { return {ZORLO_BUILTIN(WorldToScreenPoint), ZORLO_BUILTIN(IsSceneObjectActive)}; }

void Handle_WorldToScreenPoint(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                               LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_WorldToScreenPoint_Real, script, handleObj, lco, rc, args);
}

void Handle_WorldToScreenPoint_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                    const XVector3& /*pos*/) {
    rc.Finish(XVector3::zero);
}

void Handle_IsSceneObjectActive(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                LScriptExecResult& rc, int32_t, LRVSpan args) {
    CallWorker(Handle_IsSceneObjectActive_Real, script, handleObj, lco, rc, args);
}

void Handle_IsSceneObjectActive_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                     const ScriptText& path) {
    rc.Finish(GuideHooks::Current().IsSceneObjectActive(path.value_or("")));
}

}  // namespace Zorlo::LScriptHldGuide
