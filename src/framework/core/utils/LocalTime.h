/// Dates and times as the device's own clock shows them.
#pragma once

#include <chrono>
#include <cstdint>

namespace Zorlo {

using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

namespace XUtils {

// Both count from the local time at which 1970 began in UTC, so they take no account of summer time or of
// later changes to the zone.

/// From seconds. Throws std::out_of_range outside the years 1 to 9999.
LocalTime ConvertNumToDateTime(int64_t time);
/// To milliseconds, unlike its counterpart.
int64_t ConvertDateTimeToNum(LocalTime time);
/// The engine clock's time now, as the device's clock shows it.
LocalTime LocalNow();

}  // namespace XUtils

namespace ConvertUtils {

/// The local time, in milliseconds from the start of the year 1.
int64_t CurrentTimeMS();

}  // namespace ConvertUtils

}  // namespace Zorlo
