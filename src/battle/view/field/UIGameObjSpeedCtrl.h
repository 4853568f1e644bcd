/// Makes a temporary scene object of a client replay (an effect, a trail, a bullet's model) follow the
/// replay's speed and its pauses: its particle systems and animators run at the replay factor times the
/// object's own speed. The client field lists every live controller.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Zorlo {

namespace Engine {
class Animator;
struct ParticleSystem;
}  // namespace Engine

class UIHolder;

class UIGameObjSpeedCtrl final : public Engine::Component {
public:
    /// Joins the field's list the first time, collects the active particle systems and animators in a
    /// client replay, and starts them at the replay factor times the own speed.
    void Init();
    void Pause();
    void Resume();
    /// Re-applies the replay factor times the own speed; only in a client replay.
    void UpdateAnimationSpeed();
    /// The object's own speed factor, which effect views set.
    void UpdateSpeed(float speed);

    /// 1 once set up, 0 while paused, the own speed after a resume.
    float CurSpeed() const { return m_curSpeed; }
    float Speed() const { return m_speed; }
    bool IsPaused() const { return m_bPause; }
    bool IsInitFinish() const { return m_bInitFinish; }

protected:
    /// Leaves the field's list, whether or not the object was ever active.
    void OnDispose() override;

private:
    /// The displayed battle's view holder; null in a client without one.
    static UIHolder* Holder();
    static bool IsClientReplay();
    static float ReplaySpeed();

    bool m_bListed = false;
    float m_speed = 1;
    std::vector<Handle<Engine::ParticleSystem>> m_particles;
    std::vector<Handle<Engine::Animator>> m_animators;
    std::vector<float> m_partiSpeeds;
    std::vector<float> m_animSpeeds;
    bool m_bPause = false;
    bool m_bInitFinish = false;
    float m_curSpeed = 1;
};

}  // namespace Zorlo
