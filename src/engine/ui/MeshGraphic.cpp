#include "engine/ui/MeshGraphic.h"

#include <glm/mat4x4.hpp>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::Engine {

Vector2 PixelAdjustPoint(const Transform& transform, Vector2 local) {
    const Handle<Canvas> canvas = Canvas::Of(transform);
    if (!canvas || !dynamic_cast<const RectTransform*>(&canvas->GetTransform()))
        return local;
    // Into the canvas's pixels from its bottom left, as the drawer places it, and back.
    const float scale = canvas->ScaleFactor();
    const Vector2 canvasMin = canvas->Rect().GetRect().min;
    const glm::mat4 toCanvas = glm::inverse(canvas->GetTransform().LocalToWorld()) * transform.LocalToWorld();
    const glm::vec4 inCanvas = toCanvas * glm::vec4(local, 0, 1);
    const Vector2 pixel = (Vector2(inCanvas) - canvasMin) * scale;
    const Vector2 rounded(std::round(pixel.x), std::round(pixel.y));
    const glm::vec4 back = glm::inverse(toCanvas) * glm::vec4(rounded / scale + canvasMin, inCanvas.z, 1);
    return Vector2(back);
}

}  // namespace Zorlo::Engine
