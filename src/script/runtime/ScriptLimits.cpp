#include "script/runtime/ScriptLimits.h"

#include "engine/base/ScopeExit.h"
#include "script/ILScriptMgr.h"

namespace Zorlo {

namespace {

constexpr int32_t kMaxNestedStops = 64;

}  // namespace

std::string_view ScriptLimits::Refusal(int32_t levels) {
    if (m_levels + levels > kMaxLevels)
        m_isUnwinding = true;
    if (m_isUnwinding)
        return kTooDeep;
    return Spend(1) ? std::string_view() : kOutOfWork;
}

// A chain of children grows by one each frame without ever nesting, and then ends all at once.
void ScriptLimits::StopChild(ILScriptMgr& scripts, int32_t scriptKey) {
    if (m_nestedStops == kMaxNestedStops)
        return m_waitingStops.push_back({&scripts, scriptKey});

    ++m_nestedStops;
    const ScopeExit leave([this] { --m_nestedStops; });
    scripts.StopScript(scriptKey);
    while (m_nestedStops == 1 && !m_waitingStops.empty()) {
        const ChildStop stop = m_waitingStops.front();
        m_waitingStops.pop_front();
        stop.scripts->StopScript(stop.scriptKey);
    }
}

}  // namespace Zorlo
