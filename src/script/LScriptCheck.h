/// Waits that count a script's time: logic frames of 100 ms on the strict axis and during a solo, rendered
/// frames otherwise. A frame counts once if the wait is polled in it, and not at all if not. The first poll
/// counts its own frame, and the wait is over in the frame after enough has been counted.
///
/// A time-out of 0 or less never runs out. A wait whose script is gone is over.
#pragma once

#include <cstdint>

#include "script/LScriptEnumerator.h"

namespace Zorlo {

class ILScript;

namespace LScriptCheck {

/// The callback, if there is one, runs in the poll that ends the wait.
LScriptEnumerator CreateWaitCheck(const ILScript& script, int32_t timeoutMS, Action onTimeoutCallback = {});
/// Also ends as soon as the condition holds.
LScriptEnumerator CreateTimerCheck(const ILScript& script, int32_t timeoutMS,
                                   LScriptEnumerator::CheckIsEnd condition);

}  // namespace LScriptCheck

}  // namespace Zorlo
