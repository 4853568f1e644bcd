#include "engine/graphics/Material.h"

#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Material::VisitFields(FieldVisitor& visit) {
    visit("shader", shader);
    visit("textures", textures);
    visit("colors", colors);
    visit("floats", floats);
}

}  // namespace Zorlo::Engine
