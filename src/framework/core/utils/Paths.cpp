/*
 * Joins, splits and cuts paths and URLs as plain text. MergePath and MergeUrl share Merge and
 * differ only in the separator; file paths take theirs from one process-wide value, so a path
 * joined before SetPathChar keeps the old character. The functions that cut a path first turn
 * backslashes into forward slashes, and both search and answer in that form.
 */
#include "framework/core/utils/Paths.h"

#include <fmt/core.h>

#include <atomic>
#include <limits>
#include <stdexcept>

#include "engine/base/ProcessWide.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/text/Strings.h"
#include "math/MathX.h"

namespace Zorlo {

namespace {

// Atomic because paths may be joined on one thread while another sets the separator.
struct PathSeparator {
    std::atomic<char> value = '/';
};

// With '/', the base "/a/" and the parts "/b/", "" and "c" give "/a/b/c". The base loses
// separators only at its end, so an absolute path stays absolute. An empty base still gets a
// separator before the first part: "" and "b" give "/b".
std::string Merge(char separator, std::string_view base, ColdUtils::PathParts parts) {
    std::string result(Strings::TrimEnd(base, separator));
    for (const std::string_view part : parts) {
        const std::string_view name = Strings::Trim(part, separator);
        if (!name.empty())
            (result += separator) += name;
    }
    return result;
}

std::string WithForwardSlashes(std::string_view path) { return Strings::ReplaceAll(path, "\\", "/"); }

}  // namespace

char ColdUtils::pathChar() { return ProcessWide<PathSeparator>().value; }

void ColdUtils::SetPathChar(char separator) { ProcessWide<PathSeparator>().value = separator; }

std::string ColdUtils::MergePath(std::string_view basePath, PathParts paths) {
    return Merge(pathChar(), basePath, paths);
}

std::string ColdUtils::MergeUrl(std::string_view baseUrl, PathParts paths) {
    return Merge('/', baseUrl, paths);
}

// Only white space is trimmed, so separators inside the parts survive: "a/" and "b" give "a//b",
// as do "a", "" and "b".
std::string ColdUtils::CombinePath(PathParts paths) {
    std::string result;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            result += pathChar();
        result += Strings::Trim(paths[i]);
    }
    return result;
}

std::optional<std::vector<std::string>> ColdUtils::SplitString(std::string_view parameters, char separator) {
    if (parameters.empty())
        return std::nullopt;
    // The pieces are views into `parameters`; copying them lets the result outlive the argument.
    const std::vector<std::string_view> pieces = Strings::Split(parameters, separator);
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::string ColdUtils::ApendUrlRandom(std::string_view url) {
    // A query that has already begun is continued: "x?a=1" becomes "x?a=1&R=" and the number,
    // while "x" becomes "x?R=" and the number.
    const char joint = url.find('?') == url.npos ? '?' : '&';
    return fmt::format("{}{}R={}", url, joint, MathX::Random(0, std::numeric_limits<int32_t>::max()));
}

std::string XUtils::FullToAssetPath(std::string_view fullPath) {
    const std::string path = WithForwardSlashes(fullPath);
    // The first occurrence counts: "D:\Game\Assets\a.png" gives "Assets/a.png".
    const size_t start = path.find("Assets/");
    if (start == path.npos)
        throw std::invalid_argument("Not the path of an asset: " + path);
    return path.substr(start);
}

std::string XUtils::FullToBundlePath(std::string_view fullPath) {
    const std::string path = WithForwardSlashes(fullPath);
    // The first package is tried over the whole path before the second, so it wins even where the
    // second's folder stands earlier in the text.
    for (const std::string_view package : {GameConst::FIRST_PACKAGE_PATH, GameConst::SECOND_PACKAGE_PATH}) {
        if (const size_t start = path.find(package); start != path.npos)
            return path.substr(start + package.size());
    }
    throw std::invalid_argument("Not the path of a bundled asset: " + path);
}

bool XUtils::IsRemoteUrl(std::string_view url) {
    return url.find("http:") != url.npos || url.find("https:") != url.npos;
}

std::string ConvertUtils::TrimPath(std::string_view path) {
    // The replaced text is a temporary, so the trimmed part is copied out within the same
    // expression, before that text is gone.
    return std::string(Strings::Trim(WithForwardSlashes(path), '/'));
}

}  // namespace Zorlo
