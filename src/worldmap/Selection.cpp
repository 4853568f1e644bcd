/*
 * Pulses the alpha of a marker's material with an endless tween that starts when the marker is
 * enabled and is killed when it is disabled. OnCreate stores the renderer and its material
 * instance, which Tween then works on. The handle tweener keeps one pulse, the latest, so restarts
 * go through ReTween.
 */
#include "worldmap/Selection.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace Zorlo::GameMap {

void Selection::VisitFields(Engine::FieldVisitor& visit) {
    visit("EndAlpha", EndAlpha);
    visit("Duration", Duration);
}

void Selection::OnCreate() {
    Renderer = Owner().GetComponent<Engine::Renderer>();
    if (Engine::Renderer* renderer = Renderer.Get())
        m_material = renderer->MaterialInstance();
}

void Selection::Tween() {
    Engine::Material* material = m_material.Get();
    if (!material)
        return;
    Engine::Color color = material->GetColor(Engine::Material::kColor);
    color.a = 1;
    material->SetColor(Engine::Material::kColor, color);
    // Both callbacks test this handle at each call, so a material destroyed during the pulse is
    // neither read nor written.
    const Handle<Engine::Material> target(*material);
    auto& pulse = Engine::TweenValue<float>(
        [target] { return target ? target->GetColor(Engine::Material::kColor).a : 0.0f; },
        [target](float alpha) {
            if (Engine::Material* shown = target.Get()) {
                Engine::Color tint = shown->GetColor(Engine::Material::kColor);
                tint.a = alpha;
                shown->SetColor(Engine::Material::kColor, tint);
            }
        },
        EndAlpha, Duration, target);
    pulse.SetSwings(Engine::ValueTween<float>::kEndless);
    tweener = pulse;
}

void Selection::ReTween() {
    // Tween overwrites tweener without ending the old pulse; without this Stop, two pulses would
    // write the same alpha.
    Stop();
    Tween();
}

void Selection::Stop() {
    if (Engine::Tween* running = tweener.Get())
        running->Kill(false);
    tweener = {};
}

void Selection::OnEnable() { ReTween(); }
void Selection::OnDisable() { Stop(); }

}  // namespace Zorlo::GameMap
