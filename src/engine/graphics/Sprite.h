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
};

}  // namespace Zorlo::Engine
