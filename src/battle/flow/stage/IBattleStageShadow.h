/// What the view may ask of a battle's stage.
#pragma once

#include <cstdint>

namespace Zorlo {

class IBattleStageShadow {
public:
    virtual ~IBattleStageShadow() = default;

    virtual bool IsCountdown() const = 0;
    virtual int32_t GetMaxConditionSec() const = 0;
};

}  // namespace Zorlo
