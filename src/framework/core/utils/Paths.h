/// File paths and URLs as text: nothing here touches the disk. Any thread may join paths.
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zorlo {

namespace ColdUtils {

using PathParts = std::span<const std::string_view>;

/// The separator of file paths: '/' until the asset layer sets the platform's.
char pathChar();
void SetPathChar(char separator);

/// Exactly one separator at each joint and none at the end; empty parts are skipped.
std::string MergePath(std::string_view basePath, PathParts paths);
/// The same, always with '/'.
std::string MergeUrl(std::string_view baseUrl, PathParts paths);
/// Trims white space from the parts and puts a separator between all neighbours, empty ones included.
std::string CombinePath(PathParts paths);

template <std::convertible_to<std::string_view>... Parts>
std::string MergePath(std::string_view basePath, const Parts&... paths) {
    return MergePath(basePath, std::array<std::string_view, sizeof...(Parts)>{paths...});
}

template <std::convertible_to<std::string_view>... Parts>
std::string MergeUrl(std::string_view baseUrl, const Parts&... paths) {
    return MergeUrl(baseUrl, std::array<std::string_view, sizeof...(Parts)>{paths...});
}

template <std::convertible_to<std::string_view>... Parts>
std::string CombinePath(const Parts&... paths) {
    return CombinePath(std::array<std::string_view, sizeof...(Parts)>{paths...});
}

/// Empty pieces included; no list at all for an empty text.
std::optional<std::vector<std::string>> SplitString(std::string_view parameters, char separator);

/// Adds a random parameter "R", so that no cache on the way answers the request.
std::string ApendUrlRandom(std::string_view url);

}  // namespace ColdUtils

namespace XUtils {

/// From "Assets/" on. Throws std::invalid_argument when the path has no such folder.
std::string FullToAssetPath(std::string_view fullPath);
/// What follows the first or the second package's folder. Throws std::invalid_argument without either.
std::string FullToBundlePath(std::string_view fullPath);

/// Whether "http:" or "https:" occurs anywhere in the text.
bool IsRemoteUrl(std::string_view url);

}  // namespace XUtils

namespace ConvertUtils {

/// With forward slashes only, and none at either end.
std::string TrimPath(std::string_view path);

}  // namespace ConvertUtils

}  // namespace Zorlo
