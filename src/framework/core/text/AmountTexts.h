/// Large whole numbers, as the player sees them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo::XUtils {

/// "9,876,543".
std::string GetStringByFormatComma(int64_t number);
/// The reverse. Throws std::invalid_argument for a text that is no 64-bit number.
int64_t GetNumberWithRemoveComma(std::string_view number);

/// "1.2K" above a thousand, "1.5M" above a million and "12.3B" above ten billion. The decimal is cut, so
/// the text never promises more than there is.
std::string ConverNumToStringFormat(int64_t count);

}  // namespace Zorlo::XUtils
