/*
 * Works out a mask's clip in screen pixels and tests a screen point against the masks between a
 * transform and the root canvas. IsUnmasked climbs the parents and asks PixelRect of each mask on
 * the way, so a mask that yields no rectangle hides nothing.
 */
#include "engine/ui/RectMask.h"

#include <glm/common.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Zorlo::Engine {

std::optional<Rect> RectMask::PixelRect(const Canvas& root) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!rect || !IsActiveAndEnabled())
        return std::nullopt;
    const Rect local = rect->GetRect();
    const Matrix toPixels = root.LocalToPixels(*rect);
    // Inverted extremes let the first corner set both bounds. All four corners are needed, since
    // turning can make any of them the outermost.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Vector2 corner :
         {local.min, Vector2(local.min.x, local.Max().y), local.Max(), Vector2(local.Max().x, local.min.y)}) {
        const Vector2 pixel(toPixels * glm::vec4(corner, 0, 1));
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return Rect{low, high - low};
}

bool RectMask::IsUnmasked(const Transform& transform, const Canvas& root, Vector2 screenPoint) {
    for (const Transform* at = &transform; at; at = at->Parent().Get()) {
        for (Component* component : at->Owner().Components()) {
            const auto* mask = dynamic_cast<const RectMask*>(component);
            if (!mask)
                continue;
            if (const std::optional<Rect> clip = mask->PixelRect(root); clip && !clip->Contains(screenPoint))
                return false;
        }
        // The test sits after the component loop so that masks on the root itself still count.
        if (at == &root.GetTransform())
            break;
    }
    return true;
}

}  // namespace Zorlo::Engine
