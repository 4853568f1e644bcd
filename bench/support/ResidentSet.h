/// The kernel's figures for this process's resident memory, for benchmarks that show whether it grows.
#pragma once

#include <string_view>

namespace Zorlo::Bench {

/// A figure of /proc/self/status in megabytes, such as "VmRSS" (now) or "VmHWM" (the peak since the start
/// or since the last ResetPeakResident); 0 when the kernel gives none.
double ResidentMB(std::string_view field);

/// Brings the peak down to the present resident set, so that the next VmHWM is the peak of what follows.
/// False when the kernel does not allow it (before Linux 4.0).
bool ResetPeakResident();

}  // namespace Zorlo::Bench
