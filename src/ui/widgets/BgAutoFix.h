/// Scales a world sprite of the design resolution, at 100 pixels per unit, so that it fills the main
/// camera's orthographic view. Once, at its start.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo::UI {

class BgAutoFix final : public Engine::Component {
public:
    /// The sprite's pixels per world unit that the fit assumes.
    static constexpr float kPixelsPerUnit = 100;

private:
    void OnStart() override;
};

}  // namespace Zorlo::UI
