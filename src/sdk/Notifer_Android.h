/// The back end over the device's local notifications.
#pragma once

#include "sdk/Notifer_Base.h"

namespace Zorlo {

class Notifer_Android final : public Notifer_Base {
public:
    /// A target that is not after the server's present time is refused with a warning.
    void PushMsg(const std::string& title, const std::string& msg, int32_t targetTimestamp,
                 int32_t repeatInterval) override;
    void ClearNotification() override;
};

}  // namespace Zorlo
