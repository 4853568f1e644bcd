/// The paths of the files in bundles: '/'-separated, relative, and alike in any letter case.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Engine::AssetPaths {

inline constexpr std::string_view kSceneExtension = ".scene";
inline constexpr std::string_view kTemplateExtension = ".prefab";
inline constexpr std::string_view kOtherTemplateExtension = ".template";
/// "ui/icons.png.import" holds the settings with which "ui/icons.png" is read.
inline constexpr std::string_view kSettingsExtension = ".import";

/// Equal for two paths that name one file: lower case, with kTemplateExtension for either template extension.
std::string Key(std::string_view path);

/// "ui/icons.png" has the file name "icons.png", the stem "icons" and the extension ".png".
std::string_view FileName(std::string_view path);
std::string_view Stem(std::string_view path);
std::string_view Extension(std::string_view path);

}  // namespace Zorlo::Engine::AssetPaths
