/// The version of an installation, written "1.00002.3.4.5678.2020-01-02-03-04-05".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo {

class VersionInfo {
public:
    VersionInfo() = default;
    /// A text of fewer than six parts gives a version older than any release; parts beyond the sixth are
    /// ignored. Throws when one of the five numbers is no 32-bit integer.
    explicit VersionInfo(std::string_view text);

    std::string ToString() const;

    /// Only the package and the big and small version count.
    bool IsNewerThan(const VersionInfo& other) const;

    int32_t Package = 0;  ///< A higher one needs a new installation of the application.
    int32_t BigVersion = 0;
    int32_t SmallVersion = 0;
    int32_t AutoGrowKey = 0;  ///< The build counter.
    int32_t Svn = 0;          ///< The source revision.
    std::string Date;
};

}  // namespace Zorlo
