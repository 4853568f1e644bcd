#include "assets/VersionInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <tuple>

namespace Zorlo {

namespace {

constexpr char kSeparator = '.';
constexpr int32_t kNumberCount = 5;
constexpr std::string_view kBeforeAnyRelease = "0.0.1.0.1111.1970-01-01-00-00-00";

std::string_view TakePart(std::string_view& text) {
    const std::string_view part = text.substr(0, text.find(kSeparator));
    text.remove_prefix(std::min(part.size() + 1, text.size()));
    return part;
}

int32_t ParseNumber(std::string_view part) {
    int32_t number = 0;
    const auto [stop, error] = std::from_chars(part.begin(), part.end(), number);
    if (error != std::errc() || stop != part.end())
        throw std::invalid_argument(fmt::format("The version part '{}' is no integer.", part));
    return number;
}

}  // namespace

VersionInfo::VersionInfo(std::string_view text) {
    if (std::ranges::count(text, kSeparator) < kNumberCount)
        text = kBeforeAnyRelease;
    for (int32_t* number : {&Package, &BigVersion, &SmallVersion, &AutoGrowKey, &Svn})
        *number = ParseNumber(TakePart(text));
    Date = TakePart(text);
}

std::string VersionInfo::ToString() const {
    // A sign does not count as one of the five digits.
    const int width = BigVersion < 0 ? 6 : 5;
    return fmt::format("{}.{:0{}}.{}.{}.{}.{}", Package, BigVersion, width, SmallVersion, AutoGrowKey, Svn,
                       Date);
}

bool VersionInfo::IsNewerThan(const VersionInfo& other) const {
    return std::tie(Package, BigVersion, SmallVersion) >
           std::tie(other.Package, other.BigVersion, other.SmallVersion);
}

}  // namespace Zorlo
