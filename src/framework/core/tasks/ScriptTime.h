/// A stopwatch for timing script work.
#pragma once

#include <string_view>

namespace Zorlo::ScriptTime {

/// Starts from zero.
void Begin();
/// Real time since Begin; 0 before it.
double ElapsedSeconds();
/// Marks a point of interest in a script's work. It reports nothing.
inline void ShowTime(std::string_view /*from*/) {}

}  // namespace Zorlo::ScriptTime
