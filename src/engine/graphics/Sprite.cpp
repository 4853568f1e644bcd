/*
 * Hands a sprite's texture, rectangle, borders, scale and pivot to a field visitor, each under its
 * member's name.
 */
#include "engine/graphics/Sprite.h"

#include "engine/graphics/Texture.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Sprite::VisitFields(FieldVisitor& visit) {
    visit("texture", texture);
    visit("rect", rect);
    visit("border", border);
    visit("pixelsPerUnit", pixelsPerUnit);
    visit("pivot", pivot);
}

}  // namespace Zorlo::Engine
