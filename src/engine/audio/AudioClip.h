/// A sound, decoded.
#pragma once

#include <vector>

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct AudioClip final : Asset {
    /// Per channel.
    int32_t Samples() const { return static_cast<int32_t>(std::ssize(data) / channels); }

    int32_t channels = 1;
    int32_t frequency = 0;  ///< In hertz.
    /// The channels take turns.
    std::vector<int16_t> data;
};

}  // namespace Zorlo::Engine
