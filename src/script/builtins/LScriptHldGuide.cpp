#include "script/builtins/LScriptHldGuide.h"

#include <fmt/core.h>

#include <algorithm>

#include "battle/flow/LInterface.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldGuideHooks.h"

namespace Zorlo::LScriptHldGuide {

namespace {

std::shared_ptr<GuideHooks>& Installed() { return ProcessWide<std::shared_ptr<GuideHooks>>(); }

}  // namespace

GuideHooks& GuideHooks::Current() {
    std::shared_ptr<GuideHooks>& hooks = Installed();
    if (!hooks)
        hooks = std::make_shared<GuideHooks>();
    return *hooks;
}

void GuideHooks::Install(std::shared_ptr<GuideHooks> hooks) { Installed() = std::move(hooks); }

BuiltinBindings Bindings() { return {ZORLO_BUILTIN(WorldToScreenPoint), ZORLO_BUILTIN(IsSceneObjectActive)}; }

const BuiltinBindings& HotBindings() {
    static const BuiltinBindings bindings{
        ZORLO_BUILTIN(GuideShowHand),        ZORLO_BUILTIN(GuideShowHandReset),
        ZORLO_BUILTIN(GuideShowHandWithObj), ZORLO_BUILTIN(GuideShowHandInPos),
        ZORLO_BUILTIN(GuideCloseHand),       ZORLO_BUILTIN(GuideShowCircle),
        ZORLO_BUILTIN(GuideCloseCircle),     ZORLO_BUILTIN(GuideShowDialog),
        ZORLO_BUILTIN(GuideSetUIVisible),    ZORLO_BUILTIN(GuideCloseMask),
        ZORLO_BUILTIN(GuideCloseBg),         ZORLO_BUILTIN(GuideCloseDialog),
        ZORLO_BUILTIN(GuideMoveHandTo),      ZORLO_BUILTIN(GuideShowFirstGetCard),
        ZORLO_BUILTIN(OpenWindow),           ZORLO_BUILTIN(CloseWindow),
        ZORLO_BUILTIN(IsWindowOpen),         ZORLO_BUILTIN(FindSceneObjectPos),
        ZORLO_BUILTIN(GuideClosePanel),      ZORLO_BUILTIN(BuildClickByType),
        ZORLO_BUILTIN(IsHaveBuild),          ZORLO_BUILTIN(SetPauseBattle),
        ZORLO_BUILTIN(GetUnitLevel),         ZORLO_BUILTIN(GetUnitStarLv),
        ZORLO_BUILTIN(GetBirthPlaceCenter),  ZORLO_BUILTIN(PlaySound),
        ZORLO_BUILTIN(ShowOperationImage),   ZORLO_BUILTIN(CloseOperationImage),
        ZORLO_BUILTIN(wait_open_window),     ZORLO_BUILTIN(wait_close_window),
    };
    return bindings;
}

bool RegisterHot(std::string_view name) {
    const BuiltinBindings& bindings = HotBindings();
    const auto binding =
        std::ranges::find_if(bindings, [name](const BuiltinBinding& each) { return each.name == name; });
    LScriptHandlerMgr& registry = LInterface::ScriptHandlerMgr();
    if (binding == bindings.end() || registry.FindFunctionId(name)) {
        XLog::LogError(fmt::format("LScriptHldGuide: {} is no guide built-in to register", name));
        return false;
    }
    const bool waits = name.starts_with("wait_");
    registry.Register(name, binding->handler, waits ? LCSType::IEnumerator : LCSType::Void,
                      waits ? LFuncAttr::taskWait : LFuncAttr::none);
    return true;
}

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
