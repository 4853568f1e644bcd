#include "sdk/NotiferMgr.h"

#include <ctime>

#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "sdk/Notifer_Android.h"

namespace Zorlo {

namespace {

constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;

}  // namespace

NotiferMgr::NotiferMgr() : m_pusher(std::make_unique<Notifer_Android>()) {}

void NotiferMgr::PushMsg(const std::string& title, const std::string& msg, int32_t targetTimestamp,
                         int32_t repeatInterval) {
    m_pusher->PushMsg(title, msg, targetTimestamp, repeatInterval);
}

void NotiferMgr::PushMsg(const std::string& title, const std::string& msg, int32_t hour, int32_t minutes,
                         bool isRepeatDay) {
    const int32_t now = XInterface::GameEngine().GetServerTimeNow();
    const int64_t target = int64_t{now} + SecondsUntilLocalTime(now, hour, minutes);
    m_pusher->PushMsg(title, msg, static_cast<int32_t>(target), isRepeatDay ? kOneDay : kNoRepeat);
}

int32_t NotiferMgr::SecondsUntilLocalTime(int64_t now, int32_t hour, int32_t minutes) {
    // The zone's offset at this very time, summer time included: the offset that the zone had in some other
    // year would put the reminder an hour or more away from the clock time that the player sees.
    const std::time_t instant = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&instant, &local);
    int32_t difference =
        (hour - local.tm_hour) * kSecondsPerHour + (minutes - local.tm_min) * kSecondsPerMinute;
    if (difference < 0)
        difference += kOneDay;
    return difference;
}

void NotiferMgr::CleanNotification() {
    try {
        m_pusher->ClearNotification();
    } catch (const std::exception& failure) {
        XLog::XDKError(std::string("CleanNotification") + failure.what());
    }
}

}  // namespace Zorlo
