/*
 * Holds the process's list of tweens by handle, so a destroyed one simply tests empty until the
 * next sweep. RunFrame advances the list and then sweeps it. The operations on a target walk the
 * same list and leave the steps of a sequence to the sequence that holds them.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/tween/Tween.h"

// The list is walked by index, because a completion may start tweens.

namespace Zorlo::Engine {

TweenRunner& TweenRunner::Instance() { return ProcessWide<TweenRunner>(); }

void TweenRunner::Add(Tween& tween) { m_tweens.emplace_back(tween); }

void TweenRunner::RunFrame() {
    const auto seconds = static_cast<double>(Time::DeltaSeconds());
    const int64_t frame = Time::FrameCount();
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        Tween* tween = m_tweens[i].Get();
        // A tween made in frame 7 first moves in frame 8, even when a completion adds it during
        // this walk.
        if (!tween || tween->m_isInSequence || tween->m_isPaused || tween->m_startFrame == frame)
            continue;
        if (!Guarded([&] { tween->Advance(seconds); })) {
            // The handle is read again because the tween may be gone by the time its code throws.
            if (Tween* failed = m_tweens[i].Get())
                failed->DestroyNow();
        }
    }
    // Erasing waits until the walk is over, so the indexes above stay valid.
    std::erase_if(m_tweens, [](Handle<Tween> handle) {
        const Tween* tween = handle.Get();
        return !tween || tween->m_isInSequence;
    });
}

template <class Action>
void TweenRunner::ForEachOf(const Object& target, Action action) {
    // A completion may kill every tween, which empties the list.
    for (size_t i = 0, count = m_tweens.size(); i < std::min(count, m_tweens.size()); ++i) {
        Tween* tween = m_tweens[i].Get();
        // A sequence answers for its steps here, so pausing one step's target pauses the whole
        // sequence.
        if (tween && !tween->m_isInSequence && tween->Concerns(target.Id()))
            action(*tween);
    }
}

void TweenRunner::PauseAllOf(const Object& target) {
    ForEachOf(target, [](Tween& tween) { tween.Pause(); });
}

void TweenRunner::PlayAllOf(const Object& target) {
    ForEachOf(target, [](Tween& tween) { tween.Play(); });
}

void TweenRunner::KillAllOf(const Object& target, bool complete) {
    ForEachOf(target, [complete](Tween& tween) { tween.Kill(complete); });
}

void TweenRunner::KillAll() {
    // The list is emptied first, so the loop walks its own copy whatever the kills change.
    for (const Handle<Tween> tween : std::exchange(m_tweens, {})) {
        if (tween)
            tween->Kill();
    }
}

}  // namespace Zorlo::Engine
