/// The local notifications of a machine without a notification service. Due times are on the engine's
/// clock, so a stepped clock moves them too. A due notification is "shown": it is logged and kept in a list
/// that can be read; a repeating one then waits for its next time. ShowDue catches up on whatever fell
/// due; a service that watches calls it itself, from a thread of its own, while the application sleeps.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/Clock.h"
#include "sdk/LocalNotifications.h"

namespace Zorlo {

class DesktopNotifications final : public LocalNotifications {
public:
    struct Settings {
        /// While a notification is to come, checks for due ones every `pollEvery` without being asked.
        bool watch = false;
        std::chrono::milliseconds pollEvery{250};
    };

    /// One that the service holds: shown, or still to come.
    struct Entry {
        int32_t id = 0;
        NotificationRequest request;
        Engine::Clock::WallTime due;
        /// Zero for one that is shown once.
        Seconds interval{0};
    };

    DesktopNotifications() : DesktopNotifications(Settings{}) {}
    explicit DesktopNotifications(Settings settings);
    /// Stops watching.
    ~DesktopNotifications() override;

    int32_t SendNotification(const NotificationRequest& request, Seconds delay) override;
    int32_t SendRepeatingNotification(const NotificationRequest& request, Seconds delay,
                                      Seconds interval) override;
    void ClearAllNotifications() override;

    /// Shows every notification that the clock has reached, each repeat that fell due included.
    void ShowDue();

    /// Each showing in order, as the notification was then; its `due` is the time it was due.
    std::vector<Entry> Shown();
    /// Still to come, soonest first.
    std::vector<Entry> Pending();

private:
    int32_t Schedule(const NotificationRequest& request, Seconds delay, Seconds interval);
    void ShowDueLocked();
    /// In the order of due times; among equal ones, the last.
    void Insert(Entry entry);
    void Watch(std::stop_token stop);

    Settings m_settings;
    std::mutex m_lock;
    int32_t m_lastId = 0;
    std::vector<Entry> m_pending;
    std::vector<Entry> m_shown;
    std::condition_variable_any m_wake;
    std::optional<std::jthread> m_watcher;
};

}  // namespace Zorlo
