/*
 * Parses a dotted version text into its six parts, writes it back with a padded second number and
 * orders versions by their first three numbers.
 */
#include "assets/VersionInfo.h"

#include <fmt/format.h>

#include <stdexcept>
#include <tuple>

#include "framework/core/text/Strings.h"

namespace Zorlo {

namespace {

constexpr size_t kPartCount = 6;
constexpr std::string_view kBeforeAnyRelease = "0.0.1.0.1111.1970-01-01-00-00-00";

int32_t ParseNumber(std::string_view part) {
    if (const auto number = Strings::ParseInteger<int32_t>(part))
        return *number;
    throw std::invalid_argument(fmt::format("The version part '{}' is no integer.", part));
}

}  // namespace

VersionInfo::VersionInfo(std::string_view text) {
    std::vector<std::string_view> parts = Strings::Split(text, '.');
    // "1.2.3" has only three parts, so all of it is dropped and the result is 0, 0, 1, 0 and 1111
    // with the 1970 date.
    if (parts.size() < kPartCount)
        parts = Strings::Split(kBeforeAnyRelease, '.');
    Package = ParseNumber(parts[0]);
    BigVersion = ParseNumber(parts[1]);
    SmallVersion = ParseNumber(parts[2]);
    AutoGrowKey = ParseNumber(parts[3]);
    Svn = ParseNumber(parts[4]);
    Date = parts[5];
}

std::string VersionInfo::ToString() const {
    // A sign does not count as one of the five digits.
    const int width = BigVersion < 0 ? 6 : 5;
    return fmt::format("{}.{:0{}}.{}.{}.{}.{}", Package, BigVersion, width, SmallVersion, AutoGrowKey, Svn,
                       Date);
}

bool VersionInfo::IsNewerThan(const VersionInfo& other) const {
    // Tuples compare from the left: 1.00002.0 is newer than 1.00001.9. Versions that differ only
    // in the later parts are not newer than each other.
    return std::tie(Package, BigVersion, SmallVersion) >
           std::tie(other.Package, other.BigVersion, other.SmallVersion);
}

}  // namespace Zorlo
