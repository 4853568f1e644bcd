/// Ties a scene object to the controller that holds its animations.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct AnimatorController;

struct Animator final : Component {
    void VisitFields(FieldVisitor& visit) override;

    Handle<AnimatorController> controller;
};

}  // namespace Zorlo::Engine
