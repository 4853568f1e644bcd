#include "engine/ui/Image.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Image::VisitFields(FieldVisitor& visit) {
    visit("sprite", sprite);
    visit("material", material);
    visit("color", color);
}

}  // namespace Zorlo::Engine
