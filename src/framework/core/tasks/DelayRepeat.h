/// Puts off every showing of its scene object for a while.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo {

class DelayRepeat final : public Engine::Component {
public:
    /// Shows the object now.
    void DelayFunc();

    float delayTime = 1;  ///< Seconds of game time.

private:
    void OnEnable() override;

    bool m_bSelfActive = false;  ///< The next showing is this component's own.
};

}  // namespace Zorlo
