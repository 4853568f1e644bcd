/*
 * Keeps the one GuideHooks of the process, adds hot built-ins to the registry by name, and
 * implements the two guide built-ins that have fixed ids.
 */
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
    // True on first use and after Install(nullptr), so the default is made on demand. Ask for
    // Current() afresh instead of keeping the reference, which an Install can outdate.
    if (!hooks)
        hooks = std::make_shared<GuideHooks>();
    return *hooks;
}

void GuideHooks::Install(std::shared_ptr<GuideHooks> hooks) { Installed() = std::move(hooks); }

// A name in HotBuiltinBindings must be in HotBuiltinTable too: its row is read without a test for
// the end.
bool RegisterHot(std::string_view name) {
    const BuiltinBindings& bindings = HotBuiltinBindings();
    const auto binding =
        std::ranges::find_if(bindings, [name](const BuiltinBinding& each) { return each.name == name; });
    LScriptHandlerMgr& registry = LInterface::ScriptHandlerMgr();
    // A second registration of the same name is refused here, so the first handler stays.
    if (binding == bindings.end() || registry.FindFunctionId(name)) {
        XLog::LogError(fmt::format("LScriptHldGuide: {} is no guide built-in to register", name));
        return false;
    }
    // The result and the flags are those of the declaration.
    const BuiltinRow& row = *std::ranges::find(HotBuiltinTable(), name, &BuiltinRow::name);
    registry.Register(name, binding->handler, row.result, row.flags);
    return true;
}

void Handle_WorldToScreenPoint_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                    const XVector3& /*pos*/) {
    rc.Finish(XVector3::zero);
}

void Handle_IsSceneObjectActive_Real(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                     const ScriptText& path) {
    rc.Finish(GuideHooks::Current().IsSceneObjectActive(path.value_or("")));
}

}  // namespace Zorlo::LScriptHldGuide
