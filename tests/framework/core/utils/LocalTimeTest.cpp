/*
 * Fixes the process's time zone for each test and checks that converting a number uses the offset
 * of 1970, while the current time uses the offset of its own day.
 */
#include <cstdlib>
#include <optional>

#include "engine/platform/Clock.h"
#include "framework/core/utils/LocalTime.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace std::chrono;

/// In a zone one hour ahead of UTC, and two in summer.
class LocalTimeTest : public Testing::EngineTest {
protected:
    LocalTimeTest() {
        // The value is copied before setenv runs, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* zone = std::getenv("TZ"))
            m_ownZone = zone;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }

    ~LocalTimeTest() override {
        m_ownZone ? setenv("TZ", m_ownZone->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> m_ownZone;
};

constexpr int64_t kFirstOfJuly2020 = 1'593'561'600;

TEST_F(LocalTimeTest, SecondsGoInAndMillisecondsComeOutAtTheOffsetOf1970) {
    const LocalTime date = XUtils::ConvertNumToDateTime(kFirstOfJuly2020);
    // The zone is two hours ahead in July, but the result is only one hour past midnight, as in
    // January 1970.
    EXPECT_TRUE(date == local_days(2020y / July / 1) + 1h);
    EXPECT_EQ(XUtils::ConvertDateTimeToNum(date + 1999us), kFirstOfJuly2020 * 1000 + 1);
    // Minus 1.999 ms is cut towards zero to -1; rounding down would give -2.
    EXPECT_EQ(XUtils::ConvertDateTimeToNum(XUtils::ConvertNumToDateTime(0) - 1999us), -1);
    EXPECT_THROW(XUtils::ConvertNumToDateTime(INT64_MAX), std::out_of_range);
}

TEST_F(LocalTimeTest, TheCurrentTimeCountsFromTheYearOneAtTodaysOffset) {
    // The years 1 to 1969 hold 492 - 19 + 4 = 477 leap days.
    constexpr int64_t kDaysBefore1970 = 1969 * 365 + 477;
    Clock().SetNow(sys_seconds(seconds(kFirstOfJuly2020)) + 5ms);
    EXPECT_EQ(ConvertUtils::CurrentTimeMS(), (kDaysBefore1970 * 86'400 + kFirstOfJuly2020 + 7200) * 1000 + 5);
}

}  // namespace
}  // namespace Zorlo
