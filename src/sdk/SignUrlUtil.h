/// The escaping that the order server applies to the text it signs. It works one UTF-16 unit at a time, as
/// the server does, so a character beyond U+FFFF is escaped as two replacement characters rather than as its
/// own four bytes; both sides must keep to that, or no signature matches.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::SignUrlUtil {

/// Letters, digits and "()*-._~" stay, a space becomes "+", and every other character becomes the "%XX"
/// escapes of its UTF-8 bytes, in upper case. Text that is no UTF-8 is first repaired.
std::string UrlEncodeForJava(std::string_view text);

}  // namespace Zorlo::SignUrlUtil
