/*
 * Runs the life of a tween: it registers with the runner when made, begins at its first step, and
 * ends through its completion. Advance and Kill both come to Finish, whose flag keeps the
 * completion to one call.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/tween/TweenRunner.h"

namespace Zorlo::Engine {

Tween::Tween(Handle<Object> target) : m_target(target), m_startFrame(Time::FrameCount()) {
    TweenRunner::Instance().Add(*this);
}

double Tween::Eased(double progress) {
    const double rest = 1 - progress;
    // Halfway through the time, 1 - 0.5 * 0.5 puts the value at 0.75 of the way.
    return 1 - rest * rest;
}

void Tween::Kill(bool complete) {
    if (IsDying())
        return;
    // A kill from inside the completion finds m_isOver set and only destroys the tween.
    if (m_isOver || !complete || HasLostTarget())
        return DestroyNow();
    try {
        BeginOnce();
        ShowEnd();
    } catch (...) {
        DestroyNow();
        throw;
    }
    Finish();
}

bool Tween::HasLostTarget() const { return m_target.Id() != 0 && !m_target; }

void Tween::Advance(double seconds) {
    if (HasLostTarget())
        return DestroyNow();
    BeginOnce();
    m_elapsed = std::min(m_elapsed + seconds, Length());
    ShowAt(m_elapsed);
    // Setting the value may itself have killed the tween.
    if (!IsDying() && m_elapsed >= Length())
        Finish();
}

// The memory of a destroyed tween lasts to the frame's end, so the completion may destroy it.
void Tween::Finish() {
    if (IsDying() || std::exchange(m_isOver, true))
        return;
    if (const Action done = std::move(m_onComplete))
        Guarded(done);
    DestroyNow();
}

void Tween::BeginOnce() {
    if (!std::exchange(m_hasBegun, true))
        Begin();
}

}  // namespace Zorlo::Engine
