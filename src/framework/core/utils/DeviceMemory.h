/// How much memory the device has, and whether that is too little for the full presentation.
#pragma once

#include <cstdint>

namespace Zorlo::XUtils {

/// In megabytes.
int32_t GetSystemMemorySize();

/// What the framework decided when it started.
bool IsLowMemoryDevice();
/// The test behind that decision.
bool IsLowMemoryDeviceOnlyFromXInterface();

bool IsVeryLowMemoryDevice();

}  // namespace Zorlo::XUtils
