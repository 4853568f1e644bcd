#include "engine/ui/Graphic.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Graphic::VisitFields(FieldVisitor& visit) {
    visit("raycastTarget", raycastTarget);
    visit("color", color);
}

}  // namespace Zorlo::Engine
