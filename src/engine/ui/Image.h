/// A sprite shown in the interface.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct Material;
struct Sprite;

struct Image : Component {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Sprite> sprite;
    Handle<Material> material;
};

}  // namespace Zorlo::Engine
