/// The platform's analytics: events tracked with properties, to which a provider adds its own with every
/// event, sent in batches. The program installs the service in use; until it does, a desktop one stands in.
#pragma once

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/containers/XMap.h"

namespace Zorlo {

/// The properties of an event: texts, numbers and flags by name.
using AnalyticsProperties = XMap<std::string, std::any>;

/// Adds properties of the moment to every event.
class DynamicSuperPropertiesProvider {
public:
    virtual ~DynamicSuperPropertiesProvider() = default;
    virtual AnalyticsProperties GetDynamicSuperProperties() = 0;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    /// Null removes the provider.
    virtual void SetDynamicSuperPropertiesProvider(
        std::shared_ptr<DynamicSuperPropertiesProvider> provider) = 0;
    virtual void Track(std::string eventName, AnalyticsProperties properties = {}) = 0;
    /// Forgets the account that events were tracked for.
    virtual void Logout() = 0;
    /// Sends what is waiting.
    virtual void Flush() = 0;

    static std::shared_ptr<AnalyticsSdk> Current();
    /// Null goes back to a fresh desktop service.
    static void SetCurrent(std::shared_ptr<AnalyticsSdk> service);
};

/// Keeps the events in memory; a flush "sends" them to the SDK channel of the client's log.
class DesktopAnalytics final : public AnalyticsSdk {
public:
    struct Event {
        std::string name;
        /// The event's own properties, then the provider's, which win.
        AnalyticsProperties properties;
    };

    void SetDynamicSuperPropertiesProvider(std::shared_ptr<DynamicSuperPropertiesProvider> provider) override;
    void Track(std::string eventName, AnalyticsProperties properties = {}) override;
    void Logout() override;
    void Flush() override;

    std::vector<Event> Waiting();
    std::vector<Event> Sent();
    int32_t Logouts();

private:
    std::mutex m_lock;
    std::shared_ptr<DynamicSuperPropertiesProvider> m_provider;
    std::vector<Event> m_waiting;
    std::vector<Event> m_sent;
    int32_t m_logouts = 0;
};

}  // namespace Zorlo
