#include "framework/core/text/Characters.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "framework/core/text/Regex.h"
#include "framework/core/text/Utf.h"

namespace Zorlo {

namespace {

constexpr size_t kEscapeLength = std::string_view("\\u0000").size();

std::optional<char16_t> EscapedUnitAtStart(std::u16string_view text) {
    if (text.size() < kEscapeLength || !(text.starts_with(u"\\u") || text.starts_with(u"\\U")))
        return std::nullopt;
    const std::string digits = Utf::ToUtf8(text.substr(2, 4));
    const char* const end = digits.data() + digits.size();
    uint16_t unit = 0;
    // from_chars stops at the first character that is no hex digit, so "12G4" is refused.
    if (std::from_chars(digits.data(), end, unit, 16).ptr != end)
        return std::nullopt;
    return unit;
}

}  // namespace

std::string XUtils::StringReverse(std::string_view str) {
    std::u16string units = Utf::ToUtf16(str);
    std::ranges::reverse(units);
    // Reversal leaves each surrogate pair with its trail first, so a lead is swapped back before
    // the unit ahead of it.
    for (size_t i = 1; i < units.size(); ++i) {
        if (Utf::IsLeadSurrogate(units[i]))
            std::swap(units[i - 1], units[i]);
    }
    return Utf::ToUtf8(units);
}

bool XUtils::IsNumeric(std::string_view str) {
    // Takes any Unicode number character, not only 0 to 9, and needs at least one, whereas
    // IsNumber accepts an empty text.
    static const Regex kNumbers(R"(\p{N}++)", Regex::kWhole);
    return kNumbers.IsMatch(str);
}

bool XUtils::IsNumber(std::string_view strNumber) {
    return strNumber.find_first_not_of("0123456789") == strNumber.npos;
}

std::string XExtensions::HexUnicode2String(std::string_view text) {
    // In UTF-16, so that two escapes can make one character.
    const std::u16string source = Utf::ToUtf16(text);
    std::u16string result;
    for (std::u16string_view rest = source; !rest.empty();) {
        const std::optional<char16_t> escaped = EscapedUnitAtStart(rest);
        // Without an escape one unit is copied, so a malformed escape passes through as written.
        result += escaped.value_or(rest.front());
        rest.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return Utf::ToUtf8(result);
}

int32_t XExtensions::GetRealLength(std::string_view text) {
    int32_t length = 0;
    // Adds one for each non-zero byte of a unit: 0x0041 adds 1, 0x4E2D adds 2, 0x0100 adds 1.
    for (const char16_t unit : Utf::ToUtf16(text))
        length += ((unit & 0x00FF) != 0) + ((unit & 0xFF00) != 0);
    return length;
}

}  // namespace Zorlo
