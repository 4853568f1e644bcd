/*
 * Runs the particle systems and animators below one scene object at the replay's factor times the
 * object's own speed, and stops and restarts them. Init comes first: it joins the client field's
 * list and, in a client replay, fills the handle lists and the speed lists that share their index.
 * Pause, Resume and UpdateAnimationSpeed walk those lists, so after an Init outside a replay they
 * reach no component. The speed lists carry what Resume gives back, and OnDispose empties the
 * handle lists and leaves the field.
 */
#include "battle/view/field/UIGameObjSpeedCtrl.h"

#include "battle/flow/LInterface.h"
#include "battle/flow/agency/IServerAgency.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo {

namespace {

/// What a saved speed of 0 comes back as: a controller never resumes into a standstill.
float Playing(float speed) { return speed == 0 ? 1 : speed; }

}  // namespace

// Null both when there is no default holder and when it is of another type.
UIHolder* UIGameObjSpeedCtrl::Holder() { return dynamic_cast<UIHolder*>(LInterface::DefaultUIHolder()); }

bool UIGameObjSpeedCtrl::IsClientReplay() {
    const UIHolder* holder = Holder();
    return holder && holder->Root().IsClientReplay();
}

// Uses the holder untested: both callers go on to it only after IsClientReplay was true, which
// needs a holder.
float UIGameObjSpeedCtrl::ReplaySpeed() { return Holder()->ServerAgencyShadow().GetVideoSpeedTimes(); }

void UIGameObjSpeedCtrl::Init() {
    UIHolder* holder = Holder();
    const bool inReplay = IsClientReplay();
    // The flag is raised only in a replay, so elsewhere a repeated Init passes here again;
    // m_bListed then keeps it from listing the object twice.
    if (!m_bInitFinish) {
        if (holder && !m_bListed) {
            holder->ClientField().AddLinkedObj(*this);
            m_bListed = true;
        }
        if (inReplay) {
            m_animators = Owner().GetComponentsInChildren<Engine::Animator>();
            m_particles = Owner().GetComponentsInChildren<Engine::ParticleSystem>();
            m_animSpeeds.assign(m_animators.size(), 0);
            m_partiSpeeds.assign(m_particles.size(), 0);
        }
    }
    if (inReplay) {
        float speed = ReplaySpeed() * m_speed;
        // A negative product falls back to 1: factor 2 with own speed -1 gives -2, hence 1.
        if (speed < 0)
            speed = 1;
        // In a paused battle the components start at 0 while the lists record the real speed, so
        // that Resume has something to give back.
        const bool paused = LInterface::DefaultBattle().InPausing();
        for (size_t i = 0; i < m_particles.size(); ++i) {
            m_partiSpeeds[i] = speed;
            if (const Handle<Engine::ParticleSystem> particle = m_particles[i])
                particle->simulationSpeed = paused ? 0 : speed;
        }
        for (size_t i = 0; i < m_animators.size(); ++i) {
            m_animSpeeds[i] = speed;
            if (const Handle<Engine::Animator> animator = m_animators[i])
                animator->speed = paused ? 0 : speed;
        }
        m_bInitFinish = true;
    }
    m_curSpeed = 1;
}

void UIGameObjSpeedCtrl::Pause() {
    m_bPause = true;
    for (const Handle<Engine::ParticleSystem>& particle : m_particles) {
        if (particle)
            particle->simulationSpeed = 0;
    }
    for (size_t i = 0; i < m_animators.size(); ++i) {
        if (const Handle<Engine::Animator> animator = m_animators[i]) {
            // Read before it is zeroed: an animator that runs at 3 gets 3 back. Particle systems
            // are not read and return at the speed that Init or UpdateAnimationSpeed recorded.
            m_animSpeeds[i] = Playing(animator->speed);
            animator->speed = 0;
        }
    }
    m_curSpeed = 0;
}

void UIGameObjSpeedCtrl::Resume() {
    m_bPause = false;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        if (const Handle<Engine::ParticleSystem> particle = m_particles[i])
            particle->simulationSpeed = Playing(m_partiSpeeds[i]);
    }
    for (size_t i = 0; i < m_animators.size(); ++i) {
        if (const Handle<Engine::Animator> animator = m_animators[i])
            animator->speed = Playing(m_animSpeeds[i]);
    }
    // The own speed without the replay factor: with factor 4 and own speed 0.5 the components run
    // at 2, while this holds 0.5.
    m_curSpeed = m_speed;
}

// What a resume gives back is the speed applied here, the replay factor included, as Init records it; the
// paused flag is not consulted.
void UIGameObjSpeedCtrl::UpdateAnimationSpeed() {
    if (!IsClientReplay())
        return;
    const float speed = ReplaySpeed() * m_speed;
    for (size_t i = 0; i < m_animators.size(); ++i) {
        m_animSpeeds[i] = speed;
        if (const Handle<Engine::Animator> animator = m_animators[i])
            animator->speed = speed;
    }
    for (size_t i = 0; i < m_particles.size(); ++i) {
        m_partiSpeeds[i] = speed;
        if (const Handle<Engine::ParticleSystem> particle = m_particles[i])
            particle->simulationSpeed = speed;
    }
}

void UIGameObjSpeedCtrl::UpdateSpeed(float speed) {
    // Kept outside a replay too, and before Init, which multiplies by it later.
    m_speed = speed;
    UpdateAnimationSpeed();
}

void UIGameObjSpeedCtrl::OnDispose() {
    // Lets a later Init in a replay collect the components afresh; it also sizes the speed lists
    // anew, so they need no clearing here.
    m_bInitFinish = false;
    m_animators.clear();
    m_particles.clear();
    if (m_bListed) {
        m_bListed = false;
        if (UIHolder* holder = Holder())
            holder->ClientField().RemoveLinkedObj(*this);
    }
    Component::OnDispose();
}

}  // namespace Zorlo
