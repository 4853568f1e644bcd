/*
 * Moves a texture offset a little each frame. OnCreate looks up the renderer and switches the
 * component off when there is none; OnStart takes the material and applies the starting offset,
 * which OnUpdate then advances.
 */
#include "framework/scene/UvOffsetAnimation.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/scene/MaterialInstance.h"

namespace Zorlo {

void UvOffsetAnimation::VisitFields(Engine::FieldVisitor& visit) {
    visit("pauseTimer", pauseTimer);
    visit("uvDefaultOffset", uvDefaultOffset);
    visit("uvOffsetSpeed", uvOffsetSpeed);
}

void UvOffsetAnimation::OnCreate() {
    _renderer = Owner().GetComponent<Engine::Renderer>();
    if (!_renderer)
        SetEnabled(false);
}

void UvOffsetAnimation::OnStart() {
    if (!_renderer)
        return;
    _mat = &InstanceMaterial(*_renderer);
    m_offset = uvDefaultOffset;
    _mat->SetTextureOffset(Engine::Material::kMainTexture, m_offset);
}

void UvOffsetAnimation::OnUpdate() {
    if (uvOffsetSpeed.x == 0 && uvOffsetSpeed.y == 0)
        return;
    const float dt = pauseTimer ? Engine::Time::DeltaSeconds() : Engine::Time::UnscaledDeltaSeconds();
    for (int axis = 0; axis < 2; ++axis) {
        m_offset[axis] += uvOffsetSpeed[axis] * dt;
        // Each axis steps back by one whole texture, which looks the same where the texture
        // repeats: 0.95 plus a step of 0.1 gives 1.05, kept as 0.05.
        if (m_offset[axis] > 1)
            m_offset[axis] -= 1;
        else if (m_offset[axis] < -1)
            m_offset[axis] += 1;
    }
    if (_mat)
        _mat->SetTextureOffset(Engine::Material::kMainTexture, m_offset);
}

void UvOffsetAnimation::OnDestroy() {
    // The handle stays empty when OnStart has not set it, and then there is nothing to destroy.
    if (_mat)
        _mat->DestroyNow();
}

}  // namespace Zorlo
