/*
 * Tests the object's position against a world box every frame and switches a list of renderers,
 * gathered once at creation, to match.
 */
#include "framework/scene/AreaRenderer.h"

#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo {

void AreaRenderer::VisitFields(Engine::FieldVisitor& visit) {
    visit("AreaMin", AreaMin);
    visit("AreaMax", AreaMax);
}

void AreaRenderer::OnCreate() {
    thisRenderers = Owner().GetComponentsInChildren<Engine::Renderer>();
    thisTransform = &GetTransform();
    IsRenderer = false;
    // Starts hidden, in step with IsRenderer, until the first update has tested the position.
    SetRenderersEnabled(false);
}

// A point on a face of the box counts as outside.
void AreaRenderer::OnUpdate() {
    const Engine::Vector3 p = thisTransform ? thisTransform->Position() : GetTransform().Position();
    // The comparisons are per axis, so a box whose minimum is not below its maximum on some axis
    // contains nothing.
    const bool inside = AreaMin.x < p.x && p.x < AreaMax.x && AreaMin.y < p.y && p.y < AreaMax.y &&
                        AreaMin.z < p.z && p.z < AreaMax.z;
    SetRenderersEnabled(inside);
    IsRenderer = inside;
}

void AreaRenderer::SetRenderersEnabled(bool enabled) {
    for (const Handle<Engine::Renderer> renderer : thisRenderers) {
        if (renderer)
            renderer->SetEnabled(enabled);
    }
}

}  // namespace Zorlo
