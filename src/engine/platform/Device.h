/// Facts about the machine and the installation. They start as this machine's own; a program overrides
/// them from its options before it boots.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Enum.h"

namespace Zorlo::Engine {

ZORLO_ENUM(Platform, Android, Ios, WindowsPlayer, WindowsEditor, MacPlayer, MacEditor);
ZORLO_ENUM(Reachability, NotReachable, ViaCarrier, ViaLocalNetwork);

struct DeviceFacts {
    DeviceFacts();

    /// On Linux the client acts as the phone that it is made for.
    Platform platform = Platform::Android;
    /// False only for a developer tool that uses the engine without running the game.
    bool isPlaying = true;
    Reachability reachability = Reachability::ViaLocalNetwork;

    std::string deviceName;
    std::string processorType;
    /// A tag such as "zh-CN".
    std::string systemLanguage;
    int32_t systemMemoryMB = 0;
    /// Set by a program that is to act as a device short of memory, whatever its size.
    bool isShortOfMemory = false;
    /// The kernel's own account of the memory; empty where systemMemoryMB is to be taken as it stands.
    std::string memoryInfoFile = "/proc/meminfo";

    /// Where the application is installed. No folder here ends in a separator.
    std::string dataFolder;
    /// The read-only files that come with the application.
    std::string packagedFolder;
    /// Writable, and kept between runs.
    std::string persistentDataFolder;
};

DeviceFacts& Device();

}  // namespace Zorlo::Engine
