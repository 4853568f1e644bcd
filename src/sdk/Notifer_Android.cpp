/*
 * Turns a reminder's absolute server time into a delay from now and hands it to the notification
 * service in use, once or repeating. The service is looked up afresh on each call, so a newly
 * installed one takes effect with the next reminder.
 */
#include "sdk/Notifer_Android.h"

#include <fmt/format.h>

#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "sdk/LocalNotifications.h"

namespace Zorlo {

namespace {

/// Every reminder of the game looks alike: a red accent, sound, vibration and light, on the default channel.
NotificationRequest RequestOf(const std::string& title, const std::string& msg) {
    return {.title = title,
            .message = msg,
            .accent = {.r = 255, .g = 68, .b = 68, .a = 255},
            .sound = true,
            .vibrate = true,
            .lights = true,
            .largeIcon = {},
            .soundName = {},
            .channel = "default",
            .actions = {}};
}

}  // namespace

void Notifer_Android::PushMsg(const std::string& title, const std::string& msg, int32_t targetTimestamp,
                              int32_t repeatInterval) {
    const int32_t now = XInterface::GameEngine().GetServerTimeNow();
    // An equal time is refused too: with the server at 1000, a target of 1000 is only logged,
    // while 1001 gives a delay of 1 second.
    if (now >= targetTimestamp) {
        XLog::instance().ConcreteLog(
            LogLevel::WARNING, Programmer::XDK,
            fmt::format("PushMsg timestamp is error, title:{0}, msg:{1}, targetTimestamp:{2}, "
                        "repeatInterval:{3}, now:{4}",
                        title, msg, targetTimestamp, repeatInterval, now));
        return;
    }
    // In 64 bits: the difference of two 32-bit times may not fit in 32.
    const LocalNotifications::Seconds delay{int64_t{targetTimestamp} - now};
    // An interval of -1 or 0 takes the first branch below, so the repeating call gets only the
    // positive interval that it requires.
    const auto service = LocalNotifications::Current();
    if (repeatInterval < 1)
        service->SendNotification(RequestOf(title, msg), delay);
    else
        service->SendRepeatingNotification(RequestOf(title, msg), delay,
                                           LocalNotifications::Seconds{repeatInterval});
}

void Notifer_Android::ClearNotification() { LocalNotifications::Current()->ClearAllNotifications(); }

}  // namespace Zorlo
