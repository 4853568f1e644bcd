/// Fits a background to a screen whose aspect differs from the design resolution: by scale, or by a size
/// that covers the whole screen keeping the picture's aspect. The screen's figures are worked out once per
/// process, at the first start of any BgAdapt; a later change of screen is not seen.
#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace Zorlo::UI {

ZORLO_ENUM(EAdaptType, Scale, Size);

class BgAdapt final : public Engine::Component {
public:
    /// The local scale becomes (s_bgScale, s_bgScale, 1).
    void AdaptScale();
    /// The size becomes the smallest that covers the screen at the picture's aspect. Nothing for a
    /// rectangle whose scaled width or height is 0 or less.
    void AdaptSize();

    void VisitFields(Engine::FieldVisitor& visit) override;

    EAdaptType AdaptType = EAdaptType::Scale;

    // The screen's figures; -1 until worked out.

    /// Screen pixels per canvas unit along the axis that the canvas matches.
    static inline float s_canvaasScale = -1;
    /// How much larger than the design the screen is along its other axis.
    static inline float s_bgScale = -1;
    /// The screen's width over its height.
    static inline float s_aspectRatio = -1;

private:
    void OnStart() override;
    static void ComputeScreen();
};

}  // namespace Zorlo::UI
