#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void AnimatorController::VisitFields(FieldVisitor& visit) { visit("clips", clips); }

}  // namespace Zorlo::Engine
