#include "engine/ui/Image.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Image::VisitFields(FieldVisitor& visit) {
    Graphic::VisitFields(visit);
    visit("sprite", sprite);
    visit("material", material);
}

}  // namespace Zorlo::Engine
