/*
 * Works out the device's memory in megabytes and judges whether that is little or very little. The
 * engine's own figure stands unless the platform is Android and the figure is below
 * kTrustedFromMB; then the total from the kernel's memory file replaces it, and the engine's
 * figure is only the fallback. The thresholds are compared with that result, while
 * IsLowMemoryDevice passes on the facade's answer without measuring.
 */
#include "framework/core/utils/DeviceMemory.h"

#include "engine/base/Files.h"
#include "engine/base/ProcessWide.h"
#include "engine/platform/Device.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Strings.h"

namespace Zorlo::XUtils {

namespace {

using Engine::Device;
using Engine::Platform;

/// Below this an Android device is asked again, through its kernel.
constexpr int32_t kTrustedFromMB = 2000;

// The most that a device of each kind may have and still be short of memory.
constexpr int32_t kLowOnIosMB = 1200;
constexpr int32_t kLowOnAndroidX86MB = 1400;
constexpr int32_t kLowOnAndroidMB = 1700;
constexpr int32_t kLowOnWindowsMB = 4400;
constexpr int32_t kVeryLowMB = 1400;

// Uses the first line that contains "MemTotal" and looks at no other, even if its number cannot be
// parsed. A count of 2048000 kB gives 2048000 / 1024 = 2000.
std::optional<int32_t> ParseTotalMB(std::string_view memoryInfo) {
    constexpr int32_t kKilobytesPerMegabyte = 1024;
    for (const std::string_view line : Strings::Split(memoryInfo, '\n')) {
        if (line.find("MemTotal") == line.npos)
            continue;
        std::string number(line);
        for (const std::string_view decoration : {"MemTotal:", "kB", ","})
            number = Strings::ReplaceAll(number, decoration, "");
        const std::optional<int32_t> kilobytes = Strings::ParseInteger<int32_t>(number);
        return kilobytes ? std::optional(*kilobytes / kKilobytesPerMegabyte) : std::nullopt;
    }
    return std::nullopt;
}

// A device without such a file and a failed read both give no value, so the caller can fall back;
// the error is logged and goes no further.
std::optional<int32_t> ReadKernelTotalMB() {
    if (Device().memoryInfoFile.empty())
        return std::nullopt;
    try {
        return ParseTotalMB(AsText(Files::Read(Device().memoryInfoFile)));
    } catch (const std::exception& error) {
        XLog::LogError(error);
        return std::nullopt;
    }
}

// Reads the file while it is constructed and is constant from then on.
struct AndroidMemorySize {
    const int32_t megabytes = ReadKernelTotalMB().value_or(Device().systemMemoryMB);
};

bool HasX86Processor() {
    return Strings::ToLowerAscii(Device().processorType).find("x86") != std::string::npos;
}

}  // namespace

int32_t GetSystemMemorySize() {
    if (Device().systemMemoryMB >= kTrustedFromMB || Device().platform != Platform::Android)
        return Device().systemMemoryMB;
    return ProcessWide<AndroidMemorySize>().megabytes;
}

bool IsLowMemoryDevice() { return XInterface::isLowMemoryDevice(); }

// The engine's own flag decides first, whatever the size. Otherwise 1500 MB on Android is low on
// an ARM processor (at most 1700) but not on an x86 one (above 1400).
bool IsLowMemoryDeviceOnlyFromXInterface() {
    if (Device().isShortOfMemory)
        return true;
    const int32_t megabytes = GetSystemMemorySize();
    switch (Device().platform) {
        case Platform::Ios: return megabytes <= kLowOnIosMB;
        case Platform::Android:
            return megabytes <= (HasX86Processor() ? kLowOnAndroidX86MB : kLowOnAndroidMB);
        case Platform::WindowsPlayer: return megabytes <= kLowOnWindowsMB;
        default: return false;
    }
}

// Apart from iOS, this covers platforms that the switch above answers with false, so very low does
// not imply low.
bool IsVeryLowMemoryDevice() {
    return Device().platform != Platform::Ios && GetSystemMemorySize() <= kVeryLowMB;
}

}  // namespace Zorlo::XUtils
