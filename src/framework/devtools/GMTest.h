/// A developer's switch in a scene: its child "Button" opens the developer window, or closes it when it is
/// open. The switch outlives scene loads.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "ui/WindowConst.h"

namespace Zorlo::DevTools {

class GMTest final : public Engine::Component {
public:
    static constexpr int32_t kDeveloperWindowId = WindowConst::WINDOW_GM_COMMOND;

    /// What a click on the button does.
    static void ToggleDeveloperWindow();

protected:
    void OnStart() override;
};

}  // namespace Zorlo::DevTools
