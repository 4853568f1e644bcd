/// A back end that schedules nothing, for a developer's machine.
#pragma once

#include "sdk/Notifer_Base.h"

namespace Zorlo {

class Notifer_Editor final : public Notifer_Base {
public:
    /// Only reads the server's clock.
    void PushMsg(const std::string& title, const std::string& msg, int32_t targetTimestamp,
                 int32_t repeatInterval) override;
    void ClearNotification() override {}
};

}  // namespace Zorlo
