/*
 * Schedules messages through NotiferMgr::PushMsg, both by hour and minute and by absolute
 * timestamp, and checks what a DesktopNotifications service then holds as pending or shown. The
 * fixture installs that service as the current LocalNotifications, sets the server time to kNow
 * and chooses the process's time zone, so the expected delays are plain counts of seconds.
 * Pending() turns the service's entries into pairs of delay and repeat, measured from the engine
 * clock, and one test advances that clock to make notifications fall due. Another test replaces
 * the service with one that throws, to show which failures the manager absorbs and which it passes
 * on.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/Clock.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "sdk/DesktopNotifications.h"
#include "sdk/NotiferMgr.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Entry = DesktopNotifications::Entry;

// 2020-07-01 02:00:25 UTC: 10:00:25 in a zone eight hours ahead, 04:00:25 in central Europe's summer.
constexpr int32_t kNow = 1'593'561'600 + 2 * 3600 + 25;

/// The manager over a desktop service that shows only when asked, in a zone that the test picks, at a
/// fixed server time.
class NotificationsTest : public Testing::FrameworkTest {
protected:
    NotificationsTest() {
        // Read before SetZone overwrites the variable. getenv gives null when TZ is not set, and
        // m_ownZone then stays empty, which the destructor takes as a sign to unset it again.
        if (const char* zone = std::getenv("TZ"))
            m_ownZone = zone;
        SetZone("CST-8");
        LocalNotifications::SetCurrent(m_service);
        XInterface::GameEngine().UpdateServerTime(kNow);
    }

    ~NotificationsTest() override {
        // The environment belongs to the whole process, so a zone left behind would move local
        // times in tests that run later.
        m_ownZone ? setenv("TZ", m_ownZone->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    static void SetZone(const char* zone) {
        // In a POSIX zone text the sign is reversed: CST-8 means eight hours ahead of UTC. The
        // last argument makes setenv replace an existing value, and tzset makes the C library read
        // it again.
        setenv("TZ", zone, 1);
        tzset();
    }

    /// How far ahead of the clock each pending notification is due, and its repeat.
    std::vector<std::pair<int64_t, int64_t>> Pending() {
        std::vector<std::pair<int64_t, int64_t>> pending;
        // Dividing the time difference by 1s gives whole seconds and drops any fraction. A repeat
        // of 0 stands for a notification that shows once.
        for (const Entry& entry : m_service->Pending())
            pending.emplace_back((entry.due - Clock().Now()) / 1s, entry.interval.count());
        return pending;
    }

    static NotiferMgr& Manager() { return NotiferMgr::instance(); }

    std::shared_ptr<DesktopNotifications> m_service = std::make_shared<DesktopNotifications>();
    std::optional<std::string> m_ownZone;
};

TEST_F(NotificationsTest, TheDailyFormAimsAtTheNextLocalClockTime) {
    struct Case {
        int32_t hour;
        int32_t minutes;
        bool isRepeatDay;
        int64_t delay;
        int64_t repeat;
    };
    // At 10:00:25 local: the seconds of the minute are kept, a time gone by today is tomorrow's.
    for (const Case& each : {Case{12, 0, false, 7200, 0}, Case{9, 30, true, 84600, 86400},
                             Case{9, 30, false, 84600, 0}, Case{10, 1, true, 60, 86400}}) {
        // Without this the earlier cases' entries would still be pending and ElementsAre, which
        // wants exactly one pair, would fail from the second case on.
        m_service->ClearAllNotifications();
        Manager().PushMsg("T", "M", each.hour, each.minutes, each.isRepeatDay);
        // From 10:00:25, 12:00 is aimed at 12:00:25, so 7200 seconds. 9:30 passed 1800 seconds
        // ago, so it is 86400 - 1800 = 84600 away, whether or not it repeats. The repeat flag only
        // decides between 86400 and 0 for the interval.
        EXPECT_THAT(Pending(), ElementsAre(Pair(each.delay, each.repeat)))
            << each.hour << ":" << each.minutes;
    }
}

TEST_F(NotificationsTest, TheDailyFormTakesTheZonesPresentOffsetInSummer) {
    // One hour ahead of UTC in winter, and two from the last Sunday of March to the last Sunday of
    // October, so kNow falls in summer time.
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 04:00:25 on the clock in July: 06:00 is two hours away, not three as with the winter offset.
    Manager().PushMsg("T", "M", 6, 0, false);
    EXPECT_THAT(Pending(), ElementsAre(Pair(7200, 0)));
}

TEST_F(NotificationsTest, ATargetThatIsNotAheadIsRefusedWithAWarning) {
    Manager().PushMsg("Camp", "Ready", 10, 0, false);  // This very minute: the target is now.
    Manager().PushMsg("Camp", "Late", kNow - 5, 60);
    EXPECT_THAT(Pending(), IsEmpty());
    // The hour form logs the target it worked out, here equal to now, and an interval of -1 when
    // the message is not to repeat. The timestamp form logs its arguments as they were given.
    EXPECT_THAT(m_log.TakeOthers(),
                IsSupersetOf({HasSubstr(fmt::format("PushMsg timestamp is error, title:Camp, msg:Ready, "
                                                    "targetTimestamp:{0}, repeatInterval:-1, now:{0}",
                                                    kNow)),
                              HasSubstr(fmt::format("PushMsg timestamp is error, title:Camp, msg:Late, "
                                                    "targetTimestamp:{}, repeatInterval:60, now:{}",
                                                    kNow - 5, kNow))}));
}

TEST_F(NotificationsTest, AnIntervalBelowOneSecondShowsOnce) {
    Manager().PushMsg("a", "once", kNow + 1, 0);
    Manager().PushMsg("b", "once", kNow + 2, -1);
    Manager().PushMsg("c", "every second", kNow + 3, 1);
    // Intervals of 0 and -1 both end as a single showing with interval 0. One second is the
    // smallest that repeats.
    EXPECT_THAT(Pending(), ElementsAre(Pair(1, 0), Pair(2, 0), Pair(3, 1)));

    // The caller gave only a title and a message, so the other values checked here are those that
    // the manager fills in by itself.
    const NotificationRequest request = m_service->Pending().front().request;
    EXPECT_EQ(request.title, "a");
    EXPECT_EQ(request.message, "once");
    EXPECT_EQ(request.accent, (NotificationRequest::Rgba{255, 68, 68, 255}));
    EXPECT_TRUE(request.sound && request.vibrate && request.lights);
    EXPECT_EQ(request.largeIcon, "");
    EXPECT_EQ(request.soundName, "");
    EXPECT_EQ(request.channel, "default");
    EXPECT_THAT(request.actions, IsEmpty());
}

TEST_F(NotificationsTest, TheServiceShowsOnTheClockAndRepeatsUntilCleared) {
    Manager().PushMsg("once", "in a minute", kNow + 60, 0);
    Manager().PushMsg("daily", "at ten", kNow + 30, NotiferMgr::kOneDay);

    Clock().Advance(29s);
    // One second short of the daily notification's first due time, so nothing may show yet.
    EXPECT_THAT(m_service->Shown(), IsEmpty());
    Clock().Advance(1s);
    Clock().Advance(NotiferMgr::kOneDay * 2s);  // Two days in the background: each day's showing is made up.
    std::vector<std::string> shown;
    for (const Entry& entry : m_service->Shown())
        shown.push_back(entry.request.title);
    // The first daily showing comes at +30 s. The two-day step then passes "once" at +60 s and the
    // daily ones at 30 + 86400 and 30 + 172800 s; the last falls exactly on the new time and still
    // counts. The next is one full day ahead.
    EXPECT_THAT(shown, ElementsAre("daily", "once", "daily", "daily"));
    EXPECT_THAT(Pending(), ElementsAre(Pair(NotiferMgr::kOneDay, NotiferMgr::kOneDay)));

    Manager().CleanNotification();
    EXPECT_THAT(m_service->Shown(), IsEmpty());
    EXPECT_THAT(Pending(), IsEmpty());
}

/// A service that fails on request.
class FailingNotifications final : public LocalNotifications {
public:
    int32_t SendNotification(const NotificationRequest&, Seconds) override {
        throw std::runtime_error("full");
    }
    int32_t SendRepeatingNotification(const NotificationRequest&, Seconds, Seconds) override {
        throw std::runtime_error("full");
    }
    // The message starts with a colon because the expected log text joins it directly to the
    // method's name.
    void ClearAllNotifications() override { throw std::runtime_error(": no service"); }
};

TEST_F(NotificationsTest, AFailingClearIsLoggedAndAFailingScheduleReachesTheCaller) {
    LocalNotifications::SetCurrent(std::make_shared<FailingNotifications>());
    // Clearing catches the exception and logs it, so the call returns normally. PushMsg lets it
    // through in the timestamp form and in the hour form alike.
    Manager().CleanNotification();
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("CleanNotification: no service")));
    EXPECT_THROW(Manager().PushMsg("T", "M", kNow + 10, 0), std::runtime_error);
    EXPECT_THROW(Manager().PushMsg("T", "M", 12, 0, true), std::runtime_error);
}

TEST_F(NotificationsTest, TheManagerOutlivesALogout) {
    NotiferMgr& before = Manager();
    // The refusal is reported as false, and the same object must still be there, since references
    // to it may be held across a logout.
    EXPECT_FALSE(before.KillInstance());
    EXPECT_EQ(&Manager(), &before);
}

}  // namespace
}  // namespace Zorlo
