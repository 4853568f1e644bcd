/// Schedules the game's reminders as local notifications of the device: at a server time, once or
/// repeating, or every day at a local clock time. It keeps no list of them: they live in the device until
/// they are shown or cleared. It lives for the whole process; the hot-update layer may derive from it.
#pragma once

#include <memory>

#include "framework/core/modules/Singleton.h"
#include "sdk/Notifer_Base.h"

namespace Zorlo {

class NotiferMgr : public Singleton<NotiferMgr> {
public:
    /// Seconds in a day: the repeat of a daily reminder.
    static constexpr int32_t kOneDay = 86400;
    /// The repeat of a reminder shown once.
    static constexpr int32_t kNoRepeat = -1;

    NotiferMgr();

    /// Hands the four values to the back end as they are. A failure reaches the caller.
    void PushMsg(const std::string& title, const std::string& msg, int32_t targetTimestamp,
                 int32_t repeatInterval);
    /// At the next `hour`:`minutes` of the device's local clock, at the present second of the minute; every
    /// day after it when `isRepeatDay`.
    void PushMsg(const std::string& title, const std::string& msg, int32_t hour, int32_t minutes,
                 bool isRepeatDay);
    /// A failure is logged, not passed on.
    void CleanNotification();

    void OnLogout() override {}
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "NotiferMgr"; }

    /// Seconds from the server time `now` to the next `hour`:`minutes` of the local clock: 0 to 86399 for a
    /// time of day, and 0 when that is the present minute.
    static int32_t SecondsUntilLocalTime(int64_t now, int32_t hour, int32_t minutes);

private:
    std::unique_ptr<Notifer_Base> m_pusher;
};

}  // namespace Zorlo
