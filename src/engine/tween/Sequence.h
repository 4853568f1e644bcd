/// Tweens played one after another, with waits between them, as one tween: it can be paused, killed and
/// completed as a whole, and it ends after its last step. Steps are added before the sequence begins.
///
///     Sequence& pulse = NewSequence();
///     pulse.Append(ScaleTo(popup, 1.8f, step)).Append(ScaleTo(popup, 1.0f, step));
///
/// A step's own completion runs when the step ends. A step's start value is taken when the step begins.
/// Killing the sequence kills the steps that have not ended; once something a step changes is destroyed,
/// the whole sequence stops quietly.
#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace Zorlo::Engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(nullptr) {}

    /// Plays `tween` once everything added so far is over. Throws std::logic_error when the tween has begun
    /// or sits in a sequence already, or when this sequence has begun.
    Sequence& Append(Tween& tween);
    /// Waits that many seconds of game time once everything added so far is over.
    Sequence& AppendDelay(float seconds);

private:
    struct Step {
        Handle<Tween> tween;
        Handle<Object> target;  ///< Still known when the tween is gone.
        double start;
        double length;
        bool isOver = false;
    };

    void ShowAt(double seconds) override;
    double Length() const override { return m_length; }
    bool HasLostTarget() const override;
    bool Concerns(ObjectId target) const override;
    void OnDispose() override;

    void ThrowIfBegun() const;

    std::vector<Step> m_steps;
    double m_length = 0;
};

}  // namespace Zorlo::Engine
