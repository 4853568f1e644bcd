#include "engine/graphics/PostProcessLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/PostProcessResources.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo::Engine {

void PostProcessLayer::VisitFields(FieldVisitor& visit) {
    visit("resources", m_resources);
    visit("volumeTrigger", volumeTrigger);
    auto mask = static_cast<int32_t>(volumeLayer);
    visit("volumeLayer", mask);
    volumeLayer = static_cast<LayerMask>(mask);
}

void PostProcessLayer::Init(Handle<PostProcessResources> resources) { m_resources = resources; }

const PostProcessResources* PostProcessLayer::UsableResources() const {
    const PostProcessResources* resources = m_resources.Get();
    return resources && resources->IsUsable() ? resources : nullptr;
}

PostProcessSettings PostProcessLayer::BlendVolumes() const {
    // Kept from call to call, so that a frame like the last allocates nothing.
    static thread_local std::vector<const PostProcessVolume*> volumes;
    volumes.clear();
    for (const Handle<PostProcessVolume>& handle : ActiveList<PostProcessVolume>::Members()) {
        const PostProcessVolume* volume = handle.Get();
        if (volume && volume->isGlobal && volume->profile &&
            MaskIncludes(volumeLayer, volume->Owner().Layer()))
            volumes.push_back(volume);
    }
    // Equal priorities keep the order in which the volumes were enabled; a priority that is no number
    // counts as 0, so that the order stays one.
    const auto priorityOf = [](const PostProcessVolume* volume) {
        return std::isnan(volume->priority) ? 0.0f : volume->priority;
    };
    std::stable_sort(volumes.begin(), volumes.end(),
                     [&](const PostProcessVolume* a, const PostProcessVolume* b) {
                         return priorityOf(a) < priorityOf(b);
                     });
    PostProcessSettings blended;
    for (const PostProcessVolume* volume : volumes) {
        const float weight = std::isnan(volume->weight) ? 0 : std::clamp(volume->weight, 0.0f, 1.0f);
        blended = blended.BlendedToward(volume->profile->settings, weight);
    }
    return blended;
}

}  // namespace Zorlo::Engine
