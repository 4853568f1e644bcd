/// Durations in seconds, as the player sees them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo {

namespace XUtils {

/// A whole number and the interface's word for the unit: days above a day, hours above an hour, and
/// minutes otherwise.
std::string GetTimeShowString(int64_t time);

/// "01:02:05", with the days in front from one day up.
std::string GetCostTimesBySeconds(int64_t totalSecond);

/// The hours go on beyond 23.
void GetHMS(int64_t totalSecond, int32_t& hour, int32_t& minute, int32_t& second);

}  // namespace XUtils

namespace ConvertUtils {

/// Fills in "DD" (days), "hh" (hours of the day), "HH" (all hours), "mm" (minutes of the hour), "MM" (all
/// minutes) and "ss". The full format gives each at least two digits.
std::string FormatTime(uint32_t ts_second, std::string_view format, bool isFullFormat);

}  // namespace ConvertUtils

}  // namespace Zorlo
