/// A place where the post-processing profile holds. Only global volumes are read: they hold everywhere, for
/// every camera whose post-processing layer's volume mask has the volume's object's layer. Volumes are
/// blended in order of rising priority, each by its weight.
#pragma once

#include "engine/graphics/PostProcessProfile.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct PostProcessVolume final : Component {
    void VisitFields(FieldVisitor& visit) override;

    bool isGlobal = false;
    /// From 0 (no effect) to 1.
    float weight = 1;
    float priority = 0;
    /// Shared with every volume that names it; none makes the volume count for nothing.
    Handle<PostProcessProfile> profile;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zorlo::Engine
