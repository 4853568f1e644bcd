/*
 * Keeps one process-wide start time, so a later Begin restarts the measurement for every caller.
 */
#include "framework/core/tasks/ScriptTime.h"

#include <optional>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Time.h"

namespace Zorlo::ScriptTime {
namespace {

struct Watch {
    std::optional<double> startSeconds;
};

}  // namespace

void Begin() { ProcessWide<Watch>().startSeconds = Engine::Time::RealSeconds(); }

double ElapsedSeconds() {
    // Empty until the first Begin, which tells "not started" from a start at 0 seconds.
    const std::optional<double> start = ProcessWide<Watch>().startSeconds;
    return start ? Engine::Time::RealSeconds() - *start : 0;
}

}  // namespace Zorlo::ScriptTime
