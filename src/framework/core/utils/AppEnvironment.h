/// Where the application runs: its folders, its platform, its network and its language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo {

namespace XUtils {

/// The writable folder.
std::string GetDataDir();
/// Its subfolder for the platform, with a closing '/'.
std::string GetDataPlatformDir();
/// "Android" on every device.
std::string GetRuntimePlatform();

/// The address of the packaged files, with a closing '/'.
std::string AppContentPath();
/// The same place without the closing '/'; a "file" URI is escaped.
std::string appContentDataUri();

bool AppRuningOnPhone();
bool netAvailable();
bool isWifi();

}  // namespace XUtils

namespace ColdUtils {

/// The language file for a system language tag such as "zh-CN"; `id` receives the language's id.
std::string GetLanguageName(std::string_view systemLanguage, int32_t& id);

}  // namespace ColdUtils

}  // namespace Zorlo
