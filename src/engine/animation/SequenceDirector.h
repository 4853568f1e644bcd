/// Plays a sequence on its object's tree, in game time, from its beginning to its end.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct SequenceAsset;

class SequenceDirector final : public Component {
public:
    void VisitFields(FieldVisitor& visit) override;

    /// Starts the sequence from its beginning. Nothing without a sequence, or while the director is not
    /// active and enabled, since it would never come to an end.
    void Play();
    /// Leaves the objects as the sequence has set them.
    void Stop() { m_isPlaying = false; }
    bool IsPlaying() const { return m_isPlaying; }

    Handle<SequenceAsset> sequence;

private:
    void OnUpdate() override;
    /// A director that is switched off stops.
    void OnDisable() override { Stop(); }
    /// Shows and hides the objects of the activations for the time now.
    void Evaluate() const;

    bool m_isPlaying = false;
    float m_time = 0;  ///< Seconds since the sequence began.
};

}  // namespace Zorlo::Engine
