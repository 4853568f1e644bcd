/// A sprite shown in the interface.
#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct Material;
struct Sprite;

struct Image : Component {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Sprite> sprite;
    Handle<Material> material;
    /// Multiplies the sprite's own colours.
    Color color{1, 1, 1, 1};
};

}  // namespace Zorlo::Engine
