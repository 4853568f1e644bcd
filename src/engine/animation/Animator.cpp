#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Animator::VisitFields(FieldVisitor& visit) { visit("controller", controller); }

}  // namespace Zorlo::Engine
