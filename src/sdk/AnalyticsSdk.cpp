/*
 * Hands out one shared analytics service and implements the desktop one, which queues events in
 * memory. Track merges the provider's properties into an event and puts it in the waiting list;
 * Flush logs that list and moves it to the sent one. The desktop service's state is guarded by its
 * own lock, separate from the lock on the installed service.
 */
#include "sdk/AnalyticsSdk.h"

#include <fmt/format.h>

#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

struct Installed {
    std::mutex lock;
    std::shared_ptr<AnalyticsSdk> service;
};

}  // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Current() {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    // Created under the lock, so two first callers at once get the same service.
    if (!installed.service)
        installed.service = std::make_shared<DesktopAnalytics>();
    return installed.service;
}

void AnalyticsSdk::SetCurrent(std::shared_ptr<AnalyticsSdk> service) {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    installed.service = std::move(service);
}

void DesktopAnalytics::SetDynamicSuperPropertiesProvider(
    std::shared_ptr<DynamicSuperPropertiesProvider> provider) {
    const std::scoped_lock lock(m_lock);
    m_provider = std::move(provider);
}

void DesktopAnalytics::Track(std::string eventName, AnalyticsProperties properties) {
    std::shared_ptr<DynamicSuperPropertiesProvider> provider;
    {
        const std::scoped_lock lock(m_lock);
        // Copied out so that the provider runs without the lock: it may call back into this
        // service, and std::mutex is not recursive. A provider removed meanwhile stays alive for
        // this event.
        provider = m_provider;
    }
    if (provider) {
        for (auto& [name, value] : provider->GetDynamicSuperProperties())
            properties.Set(name, value);
    }
    const std::scoped_lock lock(m_lock);
    m_waiting.push_back({std::move(eventName), std::move(properties)});
}

// Only counts the call; waiting events and the provider stay as they are.
void DesktopAnalytics::Logout() {
    const std::scoped_lock lock(m_lock);
    ++m_logouts;
}

void DesktopAnalytics::Flush() {
    const std::scoped_lock lock(m_lock);
    for (const Event& event : m_waiting)
        XLog::XDK(
            fmt::format("analytics event sent: {} ({} properties)", event.name, event.properties.Count()));
    // Appended before the clear, so order is kept: two sent and three waiting become five sent and
    // none waiting.
    m_sent.insert(m_sent.end(), m_waiting.begin(), m_waiting.end());
    m_waiting.clear();
}

std::vector<DesktopAnalytics::Event> DesktopAnalytics::Waiting() {
    const std::scoped_lock lock(m_lock);
    return m_waiting;
}

std::vector<DesktopAnalytics::Event> DesktopAnalytics::Sent() {
    const std::scoped_lock lock(m_lock);
    return m_sent;
}

int32_t DesktopAnalytics::Logouts() {
    const std::scoped_lock lock(m_lock);
    return m_logouts;
}

}  // namespace Zorlo
