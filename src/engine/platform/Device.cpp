#include "engine/platform/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

/// A line of a small system file, or empty.
std::string FirstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

/// The machine's identity hashed with a name of our own (64-bit FNV-1a), so that what the application
/// reports cannot be matched with other programs' use of the identity.
std::string UniqueIdentifier() {
    std::string machine = FirstLineOf("/etc/machine-id");
    if (machine.empty())
        return {};
    uint64_t hash = 14695981039346656037ULL;
    for (const char letter : "zorlo device:" + machine) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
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
    deviceUniqueIdentifier = UniqueIdentifier();
    if (std::string model = FirstLineOf("/sys/devices/virtual/dmi/id/product_name"); !model.empty())
        deviceModel = std::move(model);
    if (utsname system{}; uname(&system) == 0) {
        deviceName = system.nodename;
        processorType = system.machine;
    }
}

DeviceFacts& Device() { return ProcessWide<DeviceFacts>(); }

}  // namespace Zorlo::Engine
