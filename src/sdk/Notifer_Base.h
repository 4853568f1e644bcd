/// Where the reminders of the game go: the back end of the notification manager.
#pragma once

#include <cstdint>
#include <string>

namespace Zorlo {

class Notifer_Base {
public:
    virtual ~Notifer_Base() = default;

    /// `targetTimestamp` in server seconds since 1970; an interval below 1 second shows it once.
    virtual void PushMsg(const std::string& title, const std::string& msg, int32_t targetTimestamp,
                         int32_t repeatInterval) = 0;
    virtual void ClearNotification() = 0;
};

}  // namespace Zorlo
