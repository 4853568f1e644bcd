/// Clips whatever its object and the objects below it draw to its rectangle: nothing of them shows outside
/// it, and the pointer reaches none of them there. The clip is the upright rectangle of the screen around the
/// mask's rectangle, so a turned mask clips to the box around it; a mask inside another clips to what the two
/// share. On an object with a plain transform it clips nothing.
#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::Engine {

class Canvas;

class RectMask final : public Component {
public:
    /// The clip in pixels from the bottom left of the screen that the canvas covers, the canvas being the
    /// root of the mask's tree; none when the mask is switched off or has no rectangle.
    std::optional<Rect> PixelRect(const Canvas& root) const;

    /// Whether a screen point is inside every mask from the transform up to the root canvas's object.
    static bool IsUnmasked(const Transform& transform, const Canvas& root, Vector2 screenPoint);
};

}  // namespace Zorlo::Engine
