#include "sdk/DesktopNotifications.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Time.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

/// So many repeats shown in one catch-up are enough: after a clock that jumped years ahead, a repeating
/// notification goes on from its next time after now rather than make the service spin.
constexpr int32_t kMostRepeatsAtOnce = 1000;

Engine::Clock::WallTime Now() { return Engine::Time::GetClock().Now(); }

}  // namespace

DesktopNotifications::DesktopNotifications(Settings settings) : m_settings(settings) {
    if (m_settings.watch)
        m_watcher.emplace([this](std::stop_token stop) { Watch(stop); });
}

DesktopNotifications::~DesktopNotifications() {
    if (m_watcher) {
        m_watcher->request_stop();
        m_watcher->join();
    }
}

int32_t DesktopNotifications::SendNotification(const NotificationRequest& request, Seconds delay) {
    return Schedule(request, delay, Seconds{0});
}

int32_t DesktopNotifications::SendRepeatingNotification(const NotificationRequest& request, Seconds delay,
                                                        Seconds interval) {
    if (interval <= Seconds{0})
        throw std::invalid_argument(fmt::format("A repeat of {} s is no repeat.", interval.count()));
    return Schedule(request, delay, interval);
}

int32_t DesktopNotifications::Schedule(const NotificationRequest& request, Seconds delay, Seconds interval) {
    const std::scoped_lock lock(m_lock);
    const int32_t id = ++m_lastId;
    Insert({id, request, Now() + delay, interval});
    XLog::XDK(fmt::format("notification {} \"{}\" scheduled in {} s{}", id, request.title, delay.count(),
                          interval.count() > 0 ? fmt::format(", every {} s", interval.count()) : ""));
    m_wake.notify_all();
    return id;
}

void DesktopNotifications::ClearAllNotifications() {
    const std::scoped_lock lock(m_lock);
    m_pending.clear();
    m_shown.clear();
}

void DesktopNotifications::ShowDue() {
    const std::scoped_lock lock(m_lock);
    ShowDueLocked();
}

void DesktopNotifications::ShowDueLocked() {
    const Engine::Clock::WallTime now = Now();
    int32_t repeatsLeft = kMostRepeatsAtOnce;
    // One showing at a time, so that they come in the order of their times.
    while (!m_pending.empty() && m_pending.front().due <= now) {
        Entry entry = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        m_shown.push_back(entry);
        XLog::XDK(fmt::format("notification {} shown: {}: {}", entry.id, entry.request.title,
                              entry.request.message));
        if (entry.interval.count() <= 0)
            continue;
        entry.due += entry.interval;
        if (--repeatsLeft <= 0 && entry.due <= now)
            entry.due += entry.interval * ((now - entry.due) / entry.interval + 1);
        Insert(std::move(entry));
    }
}

void DesktopNotifications::Insert(Entry entry) {
    const auto place = std::ranges::upper_bound(m_pending, entry.due, {}, &Entry::due);
    m_pending.insert(place, std::move(entry));
}

std::vector<DesktopNotifications::Entry> DesktopNotifications::Shown() {
    const std::scoped_lock lock(m_lock);
    ShowDueLocked();
    return m_shown;
}

std::vector<DesktopNotifications::Entry> DesktopNotifications::Pending() {
    const std::scoped_lock lock(m_lock);
    ShowDueLocked();
    return m_pending;
}

void DesktopNotifications::Watch(std::stop_token stop) {
    std::unique_lock lock(m_lock);
    while (!stop.stop_requested()) {
        ShowDueLocked();
        // Nothing can fall due before something is scheduled, and scheduling wakes the watcher. The due
        // times are on the engine's clock, which need not be the wall's, so one to come is looked at again
        // and again.
        if (m_pending.empty())
            m_wake.wait(lock, stop, [this] { return !m_pending.empty(); });
        else
            m_wake.wait_for(lock, stop, m_settings.pollEvery, [] { return false; });
    }
}

}  // namespace Zorlo
