/// A sphere at its object's place that the tips of spring bones cannot enter.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo {

struct SpringCollider final : Engine::Component {
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// In metres.
    float radius = 0.5f;
};

}  // namespace Zorlo
