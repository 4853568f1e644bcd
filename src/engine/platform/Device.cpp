#include "engine/platform/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine {

namespace {

int32_t PhysicalMemoryMB() {
    constexpr int64_t kBytesPerMB = 1 << 20;
    return static_cast<int32_t>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / kBytesPerMB);
}

/// The locale "zh_CN.UTF-8" is the language "zh-CN".
std::string LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || *value == '\0')
            continue;
        std::string tag = value;
        tag = tag.substr(0, tag.find_first_of(".@"));
        std::ranges::replace(tag, '_', '-');
        if (tag != "C" && tag != "POSIX")
            return tag;
        break;
    }
    return "en-US";
}

/// Programs lie in "bin", directly below the installation's folder.
std::string InstallationFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
}

}  // namespace

DeviceFacts::DeviceFacts()
    : systemLanguage(LocaleLanguage()),
      systemMemoryMB(PhysicalMemoryMB()),
      dataFolder(InstallationFolder()),
      packagedFolder(dataFolder + "/content") {
    if (utsname system{}; uname(&system) == 0) {
        deviceName = system.nodename;
        processorType = system.machine;
    }
}

DeviceFacts& Device() { return ProcessWide<DeviceFacts>(); }

}  // namespace Zorlo::Engine
