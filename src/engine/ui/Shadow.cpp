/*
 * Passes a shadow's colour and distance to a field visitor by name.
 */
#include "engine/ui/Shadow.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Shadow::VisitFields(FieldVisitor& visit) {
    visit("effectColor", effectColor);
    visit("effectDistance", effectDistance);
}

}  // namespace Zorlo::Engine
