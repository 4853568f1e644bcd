/// The device's local notifications: titled messages that the system shows at a later time, once or again
/// and again, even while the application is in the background. The program installs the service in use;
/// until it does, a desktop one stands in.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorlo {

/// What a notification looks and sounds like.
struct NotificationRequest {
    struct Rgba {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
        bool operator==(const Rgba&) const = default;
    };

    std::string title;
    std::string message;
    Rgba accent;
    bool sound = false;
    bool vibrate = false;
    bool lights = false;
    /// Empty for none.
    std::string largeIcon;
    /// Empty for the channel's own sound.
    std::string soundName;
    std::string channel;
    std::vector<std::string> actions;
};

class LocalNotifications {
public:
    using Seconds = std::chrono::seconds;

    virtual ~LocalNotifications() = default;

    /// Shows the notification once, `delay` from now. Answers the notification's id.
    virtual int32_t SendNotification(const NotificationRequest& request, Seconds delay) = 0;
    /// Shows it `delay` from now and then every `interval`, which is positive.
    virtual int32_t SendRepeatingNotification(const NotificationRequest& request, Seconds delay,
                                              Seconds interval) = 0;
    /// Takes back every notification of the application, shown or still to come.
    virtual void ClearAllNotifications() = 0;

    static std::shared_ptr<LocalNotifications> Current();
    /// Null goes back to a fresh desktop service.
    static void SetCurrent(std::shared_ptr<LocalNotifications> service);
};

}  // namespace Zorlo
