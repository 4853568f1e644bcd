/// A named rectangle of a texture.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct Texture;

struct Sprite final : Asset {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Texture> texture;
    /// Left, top, width and height, in pixels.
    glm::vec4 rect{0};
    /// The widths of the edges that a sliced image keeps unstretched: left, bottom, right and top, in pixels.
    glm::vec4 border{0};
    /// Texture pixels per metre, where a sprite renderer shows it in the world.
    float pixelsPerUnit = 100;
    /// The point of the rectangle that stands at the renderer's position, as fractions from its bottom left.
    glm::vec2 pivot{0.5f};
};

}  // namespace Zorlo::Engine
