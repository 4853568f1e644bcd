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

BuiltinBindings Bindings() { return {ZORLO_BIND(WorldToScreenPoint), ZORLO_BIND(IsSceneObjectActive)}; }

const BuiltinBindings& HotBindings() {
    static const BuiltinBindings bindings{
        ZORLO_BIND(GuideShowHand),        ZORLO_BIND(GuideShowHandReset),
        ZORLO_BIND(GuideShowHandWithObj), ZORLO_BIND(GuideShowHandInPos),
        ZORLO_BIND(GuideCloseHand),       ZORLO_BIND(GuideShowCircle),
        ZORLO_BIND(GuideCloseCircle),     ZORLO_BIND(GuideShowDialog),
        ZORLO_BIND(GuideSetUIVisible),    ZORLO_BIND(GuideCloseMask),
        ZORLO_BIND(GuideCloseBg),         ZORLO_BIND(GuideCloseDialog),
        ZORLO_BIND(GuideMoveHandTo),      ZORLO_BIND(GuideShowFirstGetCard),
        ZORLO_BIND(OpenWindow),           ZORLO_BIND(CloseWindow),
        ZORLO_BIND(IsWindowOpen),         ZORLO_BIND(FindSceneObjectPos),
        ZORLO_BIND(GuideClosePanel),      ZORLO_BIND(BuildClickByType),
        ZORLO_BIND(IsHaveBuild),          ZORLO_BIND(SetPauseBattle),
        ZORLO_BIND(GetUnitLevel),         ZORLO_BIND(GetUnitStarLv),
        ZORLO_BIND(GetBirthPlaceCenter),  ZORLO_BIND(PlaySound),
        ZORLO_BIND(ShowOperationImage),   ZORLO_BIND(CloseOperationImage),
        ZORLO_BIND(wait_open_window),     ZORLO_BIND(wait_close_window),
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
