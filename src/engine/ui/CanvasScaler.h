/// Chooses how many screen pixels a canvas unit covers, so that a layout made for one screen fits another.
#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

ZORLO_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
/// How ScaleWithScreenSize weighs the screen's width against its height.
ZORLO_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand);

struct CanvasScaler final : Component {
    /// Screen pixels per canvas unit on a screen of that many pixels.
    float ScaleFor(Vector2 screenSize) const;

    void VisitFields(FieldVisitor& visit) override;

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    /// The factor of ConstantPixelSize.
    float scaleFactor = 1;
    /// The screen that ScaleWithScreenSize lays out for.
    Vector2 referenceResolution{800, 600};
    /// 0 follows the width alone, 1 the height alone; between, the two ratios blend on a logarithmic scale,
    /// so that a screen twice as wide and half as high keeps the scale 1 at 0.5.
    float matchWidthOrHeight = 0;
    /// Expand follows whichever of the width and the height gives the smaller scale, so that the reference
    /// resolution always fits inside the canvas, whatever shape the screen takes on the way.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace Zorlo::Engine
