/*
 * Lays steps end to end on one clock and plays those that the clock has reached. Append and
 * AppendDelay only extend a running length, which becomes the start of the next step. ShowAt then
 * walks the steps in that order and drives each one's begin, value and completion itself.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace Zorlo::Engine {

Sequence& Sequence::Append(Tween& tween) {
    ThrowIfBegun();
    if (&tween == this || tween.HasBegun() || tween.m_isInSequence)
        throw std::logic_error("Only a tween that has not begun can join a sequence, and only one.");
    tween.m_isInSequence = true;
    // A first step of 0.5 s, a wait of 0.25 s and a second step give starts of 0 and 0.75.
    m_steps.push_back({tween, tween.Target(), m_length, tween.Length()});
    m_length += tween.Length();
    return *this;
}

Sequence& Sequence::AppendDelay(float seconds) {
    ThrowIfBegun();
    // A wait adds no step, only a gap; a negative one counts as zero.
    m_length += static_cast<double>(std::max(0.0f, seconds));
    return *this;
}

// A step's completion may kill the sequence, or destroy what a later step changes.
void Sequence::ShowAt(double seconds) {
    for (Step& step : m_steps) {
        if (seconds < step.start)
            return;
        Tween* tween = step.tween.Get();
        if (step.isOver || !tween)
            continue;
        if (tween->HasLostTarget())
            return DestroyNow();
        tween->BeginOnce();
        // The cap lets one frame cross steps: at 0.6 s a step of 0.5 s shows its exact end, and
        // the next shows 0.1 s.
        tween->m_elapsed = std::min(seconds - step.start, step.length);
        tween->ShowAt(tween->m_elapsed);
        if (tween->m_elapsed < step.length)
            return;
        step.isOver = true;
        tween->Finish();
        if (IsDying())
            return;
    }
}

bool Sequence::HasLostTarget() const {
    return std::ranges::any_of(m_steps, [](const Step& step) {
        // An id of 0 means the step never had a target, so nothing can be lost.
        return !step.isOver && step.tween && step.target.Id() != 0 && !step.target;
    });
}

bool Sequence::Concerns(ObjectId target) const {
    return std::ranges::any_of(m_steps, [target](const Step& step) {
        return !step.isOver && step.tween && step.target.Id() == target;
    });
}

void Sequence::OnDispose() {
    for (const Step& step : m_steps) {
        if (step.tween)
            step.tween->DestroyNow();
    }
}

void Sequence::ThrowIfBegun() const {
    if (HasBegun())
        throw std::logic_error("A sequence that has begun takes no more steps.");
}

}  // namespace Zorlo::Engine
