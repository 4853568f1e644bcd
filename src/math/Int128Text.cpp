/*
 * Writes an Int128 as decimal or hexadecimal text and reads it back one digit at a time. Both
 * directions work on the bit pattern, so hexadecimal text of a negative value carries no sign, and
 * 32 digits F are read as -1.
 */
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "math/Int128.h"

namespace Zorlo {
namespace {

constexpr size_t kMaxHexDigits = 32;

/// Nothing unless the whole text is a number.
std::optional<int32_t> ReadInt(std::string_view text, int32_t base) {
    int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

bool RemoveHexPrefix(std::string_view& text) {
    for (const std::string_view prefix : {"x", "X", "0x", "0X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::string Int128::ToString(std::string_view format, std::string_view negativeSign) const {
    switch (format.empty() ? 'D' : format.front()) {
        case 'D':
        case 'd':
        case 'G':
        // The magnitude is printed from unsigned bits, so MinValue, which has no positive
        // counterpart, still comes out as 2^127 behind its sign.
        case 'g': return fmt::format("{}{}", m_value < 0 ? negativeSign : "", ToAbs().Bits());
        case 'X':
        case 'x': return ToHexaString(format.front() == 'X', ReadInt(format.substr(1), 10).value_or(0));
        default: throw std::invalid_argument(fmt::format("Not supported format: {}", format));
    }
}

std::string Int128::ToHexaString(bool caps, int32_t min) const {
    // A count that is missing or unreadable arrives as 0, and fmt refuses a negative width.
    const int32_t width = std::max(min, 1);
    return caps ? fmt::format("{:0{}X}", Bits(), width) : fmt::format("{:0{}x}", Bits(), width);
}

std::optional<Int128> Int128::TryParse(std::string_view text, NumberStyle style) {
    // The prefix test runs first so that the prefix is removed even when the style already says
    // hexadecimal.
    const bool isHex = RemoveHexPrefix(text) || style == NumberStyle::HexNumber;
    if (text.empty())
        return std::nullopt;
    if (isHex && text.size() > kMaxHexDigits)
        ThrowOverflow();

    const int32_t base = isHex ? 16 : 10;
    Int128 value;
    for (const char& character : text) {
        // A single character is passed at a time, so a sign can never be read as part of a number.
        const auto digit = ReadInt({&character, 1}, base);
        if (!digit)
            return std::nullopt;
        value = value * base + *digit;
    }
    return value;
}

Int128 Int128::Parse(std::string_view text, NumberStyle style) {
    if (const auto value = TryParse(text, style))
        return *value;
    throw std::invalid_argument(fmt::format("value: \"{}\" is not an Int128.", text));
}

}  // namespace Zorlo
