/// Functions that look at a text character by character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo {

namespace XUtils {

/// A character beyond U+FFFF stays whole.
std::string StringReverse(std::string_view str);

/// Not empty, and only what Unicode counts as numbers: digits of any script, "½", "Ⅳ".
bool IsNumeric(std::string_view str);
/// Nothing but 0 to 9, which the empty text satisfies.
bool IsNumber(std::string_view strNumber);

}  // namespace XUtils

namespace XExtensions {

/// Replaces each backslash, "u" and four hexadecimal digits, in either case, by that UTF-16 unit.
std::string HexUnicode2String(std::string_view text);

/// A rough display width: the non-zero bytes of the UTF-16 form, so 1 for a Latin letter and 2 for most
/// Chinese characters.
int32_t GetRealLength(std::string_view text);

}  // namespace XExtensions

}  // namespace Zorlo
