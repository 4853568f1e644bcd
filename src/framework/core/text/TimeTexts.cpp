#include "framework/core/text/TimeTexts.h"

#include <fmt/core.h>

#include "framework/core/text/Strings.h"
#include "framework/core/text/UITexts.h"

namespace Zorlo {

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

constexpr int32_t kDaysText = 30607;
constexpr int32_t kHoursText = 30608;
constexpr int32_t kMinutesText = 30609;

/// A sign comes on top of the two.
std::string TwoDigits(int64_t number) { return fmt::format("{:0{}}", number, number < 0 ? 3 : 2); }

std::string WithUnit(int64_t number, int32_t unitText) {
    return std::to_string(number) + XUtils::UITextSource()(unitText);
}

}  // namespace

std::string XUtils::GetTimeShowString(int64_t time) {
    if (time > kDay)
        return WithUnit(time / kDay, kDaysText);
    if (time > kHour)
        return WithUnit(time / kHour, kHoursText);
    return WithUnit(time / kMinute, kMinutesText);
}

std::string XUtils::GetCostTimesBySeconds(int64_t totalSecond) {
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    GetHMS(totalSecond % kDay, hour, minute, second);
    const std::string clock = TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
    return totalSecond < kDay ? clock : fmt::format("{}天 {}", totalSecond / kDay, clock);
}

void XUtils::GetHMS(int64_t totalSecond, int32_t& hour, int32_t& minute, int32_t& second) {
    hour = static_cast<int32_t>(totalSecond / kHour);
    minute = static_cast<int32_t>(totalSecond % kHour / kMinute);
    second = static_cast<int32_t>(totalSecond % kMinute);
}

std::string ConvertUtils::FormatTime(uint32_t ts_second, std::string_view format, bool isFullFormat) {
    std::string text(format);
    const auto fill = [&](std::string_view placeholder, int64_t number) {
        text =
            Strings::ReplaceAll(text, placeholder, isFullFormat ? TwoDigits(number) : std::to_string(number));
    };
    fill("DD", ts_second / kDay);
    fill("hh", ts_second % kDay / kHour);
    fill("HH", ts_second / kHour);
    fill("mm", ts_second % kHour / kMinute);
    fill("MM", ts_second / kMinute);
    fill("ss", ts_second % kMinute);
    return text;
}

}  // namespace Zorlo
