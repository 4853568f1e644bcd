/*
 * Drags move a target point, and each frame the camera covers part of the way to it. The drags
 * come in through the SceneTouch_Drag event, or, while the engine is not ready, straight from the
 * input frame in OnUpdate; both ways end in Move, which changes only the target.
 */
#include "framework/scene/PanlCamera.h"

#include "engine/platform/Input.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/scene/SceneTouchData.h"

namespace Zorlo {

void PanlCamera::VisitFields(Engine::FieldVisitor& visit) {
    visit("target", target);
    visit("Speed", Speed);
    visit("Smooth", Smooth);
}

void PanlCamera::OnCreate() {
    m_Transform = &GetTransform();
    target = m_Transform->Position();
    ColdEvent::RegisterEvent(ColdEventId::SceneTouch_Drag, Bind<&PanlCamera::OnDrag>(*this));
}

void PanlCamera::OnStart() { height = GetTransform().Position().y; }

void PanlCamera::OnDestroy() {
    ColdEvent::UnregisterEvent(ColdEventId::SceneTouch_Drag, Bind<&PanlCamera::OnDrag>(*this));
}

void PanlCamera::OnDrag(const EventPtr& event) {
    if (!event)
        return;
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored, as is a null data pointer.
    if (const auto* data = std::any_cast<const SceneTouchData*>(&event->data()); data && *data)
        Move((*data)->delta.x, (*data)->delta.y);
}

// The step is taken from the target with the camera's own turn, whatever the turn does to the height.
void PanlCamera::Move(float dx, float dy) {
    Engine::Transform& transform = GetTransform();
    // Both parts are negated, so the camera goes against the drag: with Speed 0.5, a drag of (10,
    // 0) steps it by -5 along its own x axis.
    const Engine::Vector3 step{-dx * Speed, 0, -dy * Speed};
    const Engine::Vector3 current = transform.Position();
    transform.SetPosition(target);
    transform.SetPosition(transform.Position() + transform.Rotation() * step);
    target = transform.Position();
    target.y = height;
    // The camera stood at the target only for the sum. Without this it would jump there instead of
    // gliding.
    transform.SetPosition(current);
}

// The mouse reaches the engine as one more finger too, so a drag with it moves the first finger.
void PanlCamera::OnUpdate() {
    if (!XInterface::GameEngine().IsEngineReady()) {
        const Engine::InputFrame& input = Engine::Input();
        if (!input.touches.empty() && input.touches.front().phase == Engine::TouchPhase::Moved)
            Move(input.touches.front().delta.x, input.touches.front().delta.y);
        else if (input.primaryButtonHeld)
            Move(input.Axis(Engine::InputFrame::kMouseX), input.Axis(Engine::InputFrame::kMouseY));
    }
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = transform.Position();
    // With Smooth 0.5, a camera 8 metres away has 4, then 2, then 1 left. The clamp keeps it from
    // overshooting.
    transform.SetPosition(position + (target - position) * std::clamp(Smooth, 0.0f, 1.0f));
}

}  // namespace Zorlo
