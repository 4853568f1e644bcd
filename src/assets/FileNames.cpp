#include "assets/FileNames.h"

namespace Zorlo {

bool StaysInsideFolder(std::string_view name) {
    constexpr std::string_view kSeparators = "/\\";
    // A colon names a drive or a scheme, and the system would end the name at a zero byte.
    constexpr std::string_view kRefused(":\0", 2);
    if (name.empty() || name.find_first_of(kSeparators) == 0 || name.find_first_of(kRefused) != name.npos)
        return false;

    for (size_t end = 0; end != name.npos; name.remove_prefix(end + 1)) {
        end = name.find_first_of(kSeparators);
        if (name.substr(0, end) == "..")
            return false;
    }
    return true;
}

}  // namespace Zorlo
