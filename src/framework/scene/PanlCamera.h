/// Pans a camera over the ground by drags, gliding toward where the drags point at a fixed height.
#pragma once

#include "engine/scene/Transform.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class PanlCamera final : public XBehaviour {
public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Steps the target by a drag of (dx, dy) screen pixels, along the camera's own axes.
    void Move(float dx, float dy);

    Engine::Vector3 target{0};  ///< Where the camera glides to.
    float Speed = 1;            ///< Metres per pixel of drag.
    float Smooth = 0.5f;        ///< The share of the way covered each frame.
    float height = 0;           ///< The target's height, as the camera stood before its first frame.

private:
    void OnCreate() override;
    void OnStart() override;
    /// Without the game's start-up nothing sends drags, so the camera reads the fingers itself.
    void OnUpdate() override;
    void OnDestroy() override;
    void OnDrag(const EventPtr& event);

    Handle<Engine::Transform> m_Transform;
};

}  // namespace Zorlo
