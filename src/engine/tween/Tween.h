/// A change of some value over time: a move, a fade, a pulse of scale. The frame loop advances every running
/// tween once a frame by the game time of that frame, so a stepped clock drives them in tests.
///
///     auto& sink = MoveAxisTo(view.GetTransform(), Axis::Y, -1.5f, seconds);
///     sink.SetOnComplete([body = Handle<SceneObject>(view)] { Destroy(body); });
///
/// A tween is an engine object: keep it through a Handle, which tests false once the tween has ended, been
/// killed, or stopped because what it changes was destroyed. Its clock starts in the frame that makes it,
/// and it takes its start value at its first step, so a tween that waits in a sequence starts from wherever
/// the step before it left things.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"

namespace Zorlo::Engine {

class Tween : public Object {
public:
    /// What the tween changes; empty for a tween of values that belong to nobody.
    Handle<Object> Target() const { return m_target; }

    /// A paused tween keeps its value and its place in time until it plays again.
    bool IsPaused() const { return m_isPaused; }
    void Pause() { m_isPaused = true; }
    void Play() { m_isPaused = false; }

    /// Called once, when the tween has taken its end value by itself or was killed with completion. Its
    /// handles test false once the completion returns, and the completion may start, kill or destroy
    /// anything, its own tween included.
    void SetOnComplete(Action action) { m_onComplete = std::move(action); }

    /// Stops the tween for good. With `complete` it first takes its end value and calls its completion,
    /// unless what it changes has been destroyed or the completion runs already.
    void Kill(bool complete = false);

    /// True once a sequence has taken the tween in; from then on the sequence alone advances it.
    bool IsInSequence() const { return m_isInSequence; }

protected:
    explicit Tween(Handle<Object> target);

    /// The one easing: quadratic ease-out, quick at first and settling at the end. From 0 to 1, onto 0 to 1.
    static double Eased(double progress);

    bool HasBegun() const { return m_hasBegun; }

    /// Takes the start value. Runs once, just before the first value is set.
    virtual void Begin() {}
    /// Sets the value that belongs `seconds` after the start, from 0 to Length().
    virtual void ShowAt(double seconds) = 0;
    /// The tween's end: a tween that never ends by itself takes the end of its first pass.
    virtual void ShowEnd() { ShowAt(Length()); }
    /// Seconds from the start to the end; infinite for a tween that never ends by itself.
    virtual double Length() const = 0;

    /// True when something that the tween changes has been destroyed.
    virtual bool HasLostTarget() const;
    /// True when the tween changes `target`.
    virtual bool Concerns(ObjectId target) const { return m_target.Id() == target; }

private:
    friend class TweenRunner;
    friend class Sequence;

    /// Moves the tween `seconds` further on, ending it when it reaches its end. Throws what the value's
    /// own code throws.
    void Advance(double seconds);
    /// Calls the completion, then ends the tween.
    void Finish();
    void BeginOnce();

    Handle<Object> m_target;
    Action m_onComplete;
    double m_elapsed = 0;
    int64_t m_startFrame;  ///< The frame that made it, in which it does not move yet.
    bool m_hasBegun = false;
    bool m_isOver = false;  ///< From the call of the completion on.
    bool m_isPaused = false;
    bool m_isInSequence = false;
};

}  // namespace Zorlo::Engine
