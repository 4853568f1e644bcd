/// Facts about the machine and the installation. They start as this machine's own; a program overrides
/// them from its options before it boots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"

namespace Zorlo::Engine {

ZORLO_ENUM(Platform, Android, Ios, WindowsPlayer, WindowsEditor, MacPlayer, MacEditor);
ZORLO_ENUM(Reachability, NotReachable, ViaCarrier, ViaLocalNetwork);

/// The engine's own version.
inline constexpr std::string_view kEngineVersion = "1.0.0";

struct DeviceFacts {
    DeviceFacts();

    /// On Linux the client acts as the phone that it is made for.
    Platform platform = Platform::Android;
    /// False only for a developer tool that uses the engine without running the game.
    bool isPlaying = true;
    Reachability reachability = Reachability::ViaLocalNetwork;

    std::string deviceName;
    /// The maker's name of the model, or a general one.
    std::string deviceModel = "PC";
    /// As the engine classes devices: "Handheld", "Console", "Desktop" or "Unknown".
    std::string deviceType = "Desktop";
    /// Stable across runs on this machine, and not the machine's own identity: a hash of it.
    std::string deviceUniqueIdentifier;
    std::string processorType;
    /// A tag such as "zh-CN".
    std::string systemLanguage;
    int32_t systemMemoryMB = 0;
    /// Set by a program that is to act as a device short of memory, whatever its size.
    bool isShortOfMemory = false;
    /// The kernel's own account of the memory; empty where systemMemoryMB is to be taken as it stands.
    std::string memoryInfoFile = "/proc/meminfo";

    /// The graphics device, as the back end that draws finds it; zeros and empty texts without one.
    int32_t graphicsDeviceID = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    int32_t graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion;
    int32_t graphicsMemorySizeMB = 0;

    /// Where the application is installed. No folder here ends in a separator.
    std::string dataFolder;
    /// The read-only files that come with the application.
    std::string packagedFolder;
    /// Writable, and kept between runs.
    std::string persistentDataFolder;
};

DeviceFacts& Device();

}  // namespace Zorlo::Engine
