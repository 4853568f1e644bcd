/// A sprite shown in the interface.
#pragma once

#include "engine/ui/Graphic.h"

namespace Zorlo::Engine {

struct Material;
struct Sprite;

struct Image : Graphic {
    void VisitFields(FieldVisitor& visit) override;

    Handle<Sprite> sprite;
    Handle<Material> material;
};

}  // namespace Zorlo::Engine
