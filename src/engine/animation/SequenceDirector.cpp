#include "engine/animation/SequenceDirector.h"

#include <algorithm>

#include "engine/animation/SequenceAsset.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

void SequenceDirector::VisitFields(FieldVisitor& visit) { visit("sequence", sequence); }

void SequenceDirector::Play() {
    if (!sequence || !IsActiveAndEnabled())
        return;
    m_time = 0;
    m_isPlaying = true;
    Evaluate();
}

// The last frame puts the time at the end, so that what ends with the sequence is hidden when it stops.
void SequenceDirector::OnUpdate() {
    if (!m_isPlaying)
        return;
    if (!sequence) {
        Stop();
        return;
    }
    m_time = std::min(m_time + Engine::Time::DeltaSeconds(), sequence->duration);
    Evaluate();
    if (m_time >= sequence->duration)
        Stop();
}

void SequenceDirector::Evaluate() const {
    for (const SequenceAsset::Activation& activation : sequence->activations) {
        if (const Handle<Transform> target = GetTransform().Find(activation.target))
            target->Owner().SetActive(activation.start <= m_time && m_time < activation.end);
    }
}

}  // namespace Zorlo::Engine
