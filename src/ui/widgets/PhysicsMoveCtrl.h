/// A fling that slows down: from a drag's distance and time it works out a speed, which a resistance wears
/// away, and each frame it tells a callback how far to move. It moves nothing itself.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::UI {

class PhysicsMoveCtrl final : public Engine::Component {
public:
    /// Gets the frame's displacement.
    using PhysicsMovingCallback = Delegate<void(Engine::Vector3)>;

    /// The speed is |delta| / time, at most maxSpeed, along delta; it drops by `resistance` per second
    /// of game time. `moveEndCb` runs once the speed is spent.
    void StartMove(Engine::Vector3 delta, float time, float maxSpeed, float resistance,
                   PhysicsMovingCallback movingCb, Action moveEndCb);
    /// Stops without calling back.
    void Reset();

    bool isMoving() const { return m_bMove; }
    float speed() const { return m_speed; }

private:
    void OnUpdate() override;

    bool m_bMove = false;
    Engine::Vector3 m_direction{0};
    float m_speed = 0;
    float m_resistance = 0;
    float m_startTime = 0;
    PhysicsMovingCallback m_movingCb;
    Action m_moveEndCb;
};

}  // namespace Zorlo::UI
