/*
 * Converts between instants and local calendar time with the zone offset that localtime_r reports.
 * Numbers in the XUtils functions count from LocalEpoch, the local reading at instant zero,
 * whereas CurrentTimeMS counts from year 1.
 */
#include "framework/core/utils/LocalTime.h"

#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"

namespace Zorlo {

namespace {

using namespace std::chrono;

constexpr local_seconds kStartOfYear1 = local_days(year(1) / January / 1);
constexpr local_seconds kStartOfYear10000 = local_days(year(10'000) / January / 1);

// Adds the offset in force at that very instant: with 3600 seconds, 12:00 UTC reads 13:00.
// Flooring keeps instants before 1970 from being rounded to a later microsecond.
LocalTime ToLocal(Engine::Clock::WallTime time) {
    const std::time_t instant = system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&instant, &local);
    return LocalTime(floor<microseconds>(time.time_since_epoch()) + seconds(local.tm_gmtoff));
}

local_seconds LocalEpoch() { return floor<seconds>(ToLocal({})); }

}  // namespace

LocalTime XUtils::ConvertNumToDateTime(int64_t time) {
    const local_seconds epoch = LocalEpoch();
    // The limits are shifted by the epoch and tested before the addition, so a huge number is
    // refused instead of overflowing.
    if (seconds(time) < kStartOfYear1 - epoch || seconds(time) >= kStartOfYear10000 - epoch)
        throw std::out_of_range("There is no date for the time " + std::to_string(time));
    return epoch + seconds(time);
}

// The division drops what is below a millisecond: 1999 microseconds past the epoch give 1.
int64_t XUtils::ConvertDateTimeToNum(LocalTime time) { return (time - LocalEpoch()) / milliseconds(1); }

LocalTime XUtils::LocalNow() { return ToLocal(Engine::Time::GetClock().Now()); }

int64_t ConvertUtils::CurrentTimeMS() {
    return (ToLocal(Engine::Time::GetClock().Now()) - kStartOfYear1) / milliseconds(1);
}

}  // namespace Zorlo
