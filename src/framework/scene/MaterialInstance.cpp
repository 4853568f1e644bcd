/*
 * Swaps a renderer's first material for a fresh copy, so a second call copies the first copy and
 * leaves that one to its owner.
 */
#include "framework/scene/MaterialInstance.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/References.h"

namespace Zorlo {

Engine::Material& InstanceMaterial(Engine::Renderer& renderer) {
    auto& instance = Engine::Object::Create<Engine::Material>();
    if (renderer.sharedMaterials.empty() || !renderer.sharedMaterials.front()) {
        // Makes sure there is a first slot to fill; a longer list with an empty first slot keeps
        // its length.
        renderer.sharedMaterials.resize(std::max<size_t>(renderer.sharedMaterials.size(), 1));
    } else {
        Engine::Material& shared = *renderer.sharedMaterials.front();
        Engine::CopyFields(shared, instance);
        instance.SetName(shared.Name() + " (Instance)");
    }
    renderer.sharedMaterials.front() = &instance;
    return instance;
}

}  // namespace Zorlo
