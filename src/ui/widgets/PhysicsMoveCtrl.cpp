/*
 * Runs a decelerating move as a function of elapsed time: StartMove stores the starting values,
 * and OnUpdate derives the current speed from them until it runs out.
 */
#include "ui/widgets/PhysicsMoveCtrl.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/platform/Time.h"

namespace Zorlo::UI {

void PhysicsMoveCtrl::StartMove(Engine::Vector3 delta, float time, float maxSpeed, float resistance,
                                PhysicsMovingCallback movingCb, Action moveEndCb) {
    const float distance = glm::length(delta);
    m_direction = distance > 0 ? delta / distance : Engine::Vector3(0);
    // Stays the starting speed throughout the move. A drag of 300 units in 0.5 s gives 600, which
    // a resistance of 200 uses up in 3 s; a resistance of 0 lets the move run until Reset.
    m_speed = std::min(distance / time, maxSpeed);
    m_resistance = resistance;
    m_bMove = true;
    m_startTime = static_cast<float>(Engine::Time::Seconds());
    m_movingCb = std::move(movingCb);
    m_moveEndCb = std::move(moveEndCb);
}

void PhysicsMoveCtrl::Reset() { m_bMove = false; }

void PhysicsMoveCtrl::OnUpdate() {
    if (!m_bMove)
        return;
    const float now = static_cast<float>(Engine::Time::Seconds());
    const float speed = m_speed - (now - m_startTime) * m_resistance;
    if (speed <= 0) {
        // Cleared before the callback, so isMoving is already false inside it.
        m_bMove = false;
        if (m_moveEndCb)
            m_moveEndCb();
        return;
    }
    if (m_movingCb)
        m_movingCb(m_direction * speed * Engine::Time::DeltaSeconds());
}

}  // namespace Zorlo::UI
