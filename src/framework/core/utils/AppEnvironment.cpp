/*
 * Answers questions about folders, platform, network and language, reading the engine's Device()
 * anew wherever device state matters, so nothing is cached here. Both content addresses come from
 * one switch on the platform; one caller then adds a '/', the other escapes the folder beforehand.
 * The language choice depends on its argument alone.
 */
#include "framework/core/utils/AppEnvironment.h"

#include <algorithm>

#include "engine/platform/Device.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/text/HexText.h"

namespace Zorlo {

namespace {

using Engine::Device;
using Engine::Platform;

std::string ContentAddress(const std::string& dataFolder) {
    switch (Device().platform) {
        case Platform::Android: return "jar:file://" + dataFolder + "!/assets";
        case Platform::Ios: return "file://" + dataFolder + "/Raw";
        default: return "file://" + dataFolder + "/StreamingAssets";
    }
}

bool MayStandInUriPath(char c) {
    constexpr std::string_view kMarks = "-._~!$&'()*+,;=:@/";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != kMarks.npos;
}

// Works byte by byte, so a UTF-8 character of several bytes becomes several escapes, and "a b"
// becomes "a%20b". '%' is not among the marks, so a path that is already escaped would be escaped
// twice.
std::string EscapeUriPath(std::string_view path) {
    std::string escaped;
    for (const char c : path) {
        if (MayStandInUriPath(c))
            escaped += c;
        else
            escaped += "%" + ConvertUtils::BinToHex(AsBytes({&c, 1}));
    }
    return escaped;
}

}  // namespace

std::string XUtils::GetDataDir() { return Device().persistentDataFolder; }

std::string XUtils::GetDataPlatformDir() { return GetDataDir() + "/" + GetRuntimePlatform() + "/"; }

std::string XUtils::GetRuntimePlatform() { return "Android"; }

std::string XUtils::AppContentPath() { return ContentAddress(Device().dataFolder) + "/"; }

std::string XUtils::appContentDataUri() {
    const std::string& folder = Device().dataFolder;
    return ContentAddress(Device().platform == Platform::Android ? folder : EscapeUriPath(folder));
}

bool XUtils::AppRuningOnPhone() {
    return Device().platform == Platform::Android || Device().platform == Platform::Ios;
}

bool XUtils::netAvailable() { return Device().reachability != Engine::Reachability::NotReachable; }

bool XUtils::isWifi() { return Device().reachability == Engine::Reachability::ViaLocalNetwork; }

std::string ColdUtils::GetLanguageName(std::string_view systemLanguage, int32_t& id) {
    constexpr int32_t kSimplifiedChinese = 1;
    constexpr int32_t kTraditionalChinese = 2;
    constexpr int32_t kEnglish = 3;
    constexpr std::string_view kTraditionalTags[] = {"zh-HK", "zh-MO", "zh-SG", "zh-TW"};

    if (systemLanguage == "zh-CN") {
        id = kSimplifiedChinese;
        return "cn_database";
    }
    if (std::ranges::count(kTraditionalTags, systemLanguage) > 0) {
        id = kTraditionalChinese;
        return "hk_database";
    }
    // Tags are compared whole and by case, so "zh" alone ends here as well.
    id = kEnglish;
    return std::string(GameConst::DEFAULT_LANGUAGE);
}

}  // namespace Zorlo
