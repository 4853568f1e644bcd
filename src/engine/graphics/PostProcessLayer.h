/// Gives the camera beside it a final pass over its picture, with the settings of the volumes that reach
/// it. Without resources, or with resources that the back end cannot use, the camera's picture stays as
/// it is drawn; so does a device that skips post-processing, by not adding the layer at all.
#pragma once

#include "engine/graphics/PostProcessProfile.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Zorlo::Engine {

struct PostProcessResources;

struct PostProcessLayer final : Component {
    void VisitFields(FieldVisitor& visit) override;

    /// Takes the resources it draws with; none leaves it without a final pass.
    void Init(Handle<PostProcessResources> resources);
    /// The resources given, if they can be drawn with; else null.
    const PostProcessResources* UsableResources() const;
    /// The blend of the global volumes on the layers of `volumeLayer`, by rising priority; neutral settings
    /// without any.
    PostProcessSettings BlendVolumes() const;

    /// Where the camera stands among local volumes. Only global volumes are read, so it changes nothing
    /// for now.
    Handle<Transform> volumeTrigger;
    LayerMask volumeLayer = 0;

private:
    Handle<PostProcessResources> m_resources;
};

}  // namespace Zorlo::Engine
