/*
 * Eases one opacity toward a target and writes it into material copies made for this object at
 * creation, so others that share the originals are untouched.
 */
#include "framework/scene/AlphaGradient.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/scene/MaterialInstance.h"

namespace Zorlo {

void AlphaGradient::VisitFields(Engine::FieldVisitor& visit) {
    visit("Alpha", Alpha);
    visit("Gradient", Gradient);
}

void AlphaGradient::OnCreate() {
    _alpha = Alpha;
    for (const Handle<Engine::Renderer> renderer : Owner().GetComponentsInChildren<Engine::Renderer>()) {
        const Engine::Material* shared = renderer->FirstMaterial();
        if (shared && shared->floats.contains(kAlphaProperty))
            MatList.push_back(&InstanceMaterial(*renderer));
    }
}

void AlphaGradient::OnUpdate() {
    // Clamping Gradient keeps the value from overshooting. With Alpha 0 and Gradient 0.8, an
    // opacity of 1 becomes 0.2, then 0.04.
    _alpha += (Alpha - _alpha) * std::clamp(Gradient, 0.0f, 1.0f);
    for (const Handle<Engine::Material> material : MatList) {
        if (material)
            material->floats.insert_or_assign(std::string(kAlphaProperty), _alpha);
    }
}

}  // namespace Zorlo
