/// Hides its scene object, with everything below it, for a while after it first starts.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo {

class Delay final : public Engine::Component {
public:
    /// Shows them all, even those that were hidden before.
    void DelayFunc();

    float delayTime = 1;  ///< Seconds of game time.

private:
    void OnStart() override;
};

}  // namespace Zorlo
