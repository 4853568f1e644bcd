/// The log as every fuzz target wants it: every level kept, for the code under test to take its usual roads,
/// and nothing echoed, since the inputs are meant to make it complain.
#pragma once

#include "engine/platform/Log.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

inline void QuietLogs() {
    XLog::Init("fuzz", kAllLogLevels, {Programmer::SYS}, LogSetting::NONE);
    Engine::Log::SetEcho(false);
}

}  // namespace Zorlo
