/// Between UTF-8, in which the client keeps text, and UTF-16, in whose units it counts characters.
/// Whatever is malformed becomes U+FFFD, so nothing here fails.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Utf {

inline constexpr char16_t kReplacement = u'\uFFFD';

// The two halves of a character beyond U+FFFF.
constexpr bool IsLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsTrailSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// Well-formed text from what only claims to be.
std::string Repair(std::string_view text);
std::u16string Repair(std::u16string_view units);

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view units);

}  // namespace Zorlo::Utf
