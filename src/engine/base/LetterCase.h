/// For names that mean the same in any letter case.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Strings {

/// Only A to Z change, whatever the locale.
inline std::string ToLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    }
    return result;
}

inline std::string ToUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    }
    return result;
}

}  // namespace Zorlo::Strings
