/// Keeps the running tweens and advances them once a frame. Each operation on the tweens of a target takes
/// the tweens that change that very object (a transform, an image) and the sequences that hold one.
#pragma once

#include <vector>

#include "engine/base/Handle.h"

namespace Zorlo::Engine {

class Tween;

class TweenRunner {
public:
    static TweenRunner& Instance();

    /// Every tween enters itself when it is made.
    void Add(Tween& tween);

    /// Moves each running tween on by the frame's game time, in the order in which they were made. A tween
    /// whose code throws is logged and killed.
    void RunFrame();

    void PauseAllOf(const Object& target);
    void PlayAllOf(const Object& target);
    /// Only the tweens that run when it is called: those that a completion starts meanwhile run on.
    void KillAllOf(const Object& target, bool complete);
    /// Without completion.
    void KillAll();

private:
    template <class Action>
    void ForEachOf(const Object& target, Action action);

    std::vector<Handle<Tween>> m_tweens;
};

}  // namespace Zorlo::Engine
