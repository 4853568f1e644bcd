/*
 * Hands the final-pass program's name to a visitor under the key finalPassShader.
 */
#include "engine/graphics/PostProcessResources.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void PostProcessResources::VisitFields(FieldVisitor& visit) { visit("finalPassShader", finalPassShader); }

}  // namespace Zorlo::Engine
