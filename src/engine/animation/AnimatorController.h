/// The clips that an animator chooses from.
#pragma once

#include <vector>

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct AnimationClip;

struct AnimatorController final : Asset {
    void VisitFields(FieldVisitor& visit) override;

    std::vector<Handle<AnimationClip>> clips;
};

}  // namespace Zorlo::Engine
