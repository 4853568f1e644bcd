/// Between UTF-8, in which the client keeps text, and UTF-16, in whose units it counts characters.
/// Whatever is malformed becomes U+FFFD, so nothing here fails.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Utf {

inline constexpr char16_t kReplacement = u'\uFFFD';

/// Well-formed UTF-8 from bytes that claim to be.
std::string Repair(std::string_view text);

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view units);

}  // namespace Zorlo::Utf
