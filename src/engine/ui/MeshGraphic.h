/// A graphic that builds its own quads instead of being drawn as an image or a plain text: a text with
/// pictures among its letters, or the sprites that go over those pictures. The drawer asks it for its quads
/// every frame; it keeps them until something it draws from changes.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace Zorlo::Engine {

struct Texture;

class MeshGraphic {
public:
    virtual ~MeshGraphic() = default;
    /// Four vertices to a quad, drawn as the triangles (0, 1, 2) and (2, 3, 0), in the rectangle's local
    /// space; the colours are final.
    virtual const std::vector<UiVertex>& CurrentQuads() = 0;
    /// What the quads sample; null draws them in plain white.
    virtual const Texture* QuadTexture() const = 0;
};

/// The point nearest to `local` that falls on a whole screen pixel, in the same local space of the
/// transform; the point itself outside a canvas.
Vector2 PixelAdjustPoint(const Transform& transform, Vector2 local);

}  // namespace Zorlo::Engine
