/// Effects beside an interface graphic that draw it again behind itself in another colour: shifted once (a
/// shadow), or in the four diagonal directions (an outline).
#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

struct Shadow : Component {
    void VisitFields(FieldVisitor& visit) override;

    Color effectColor{0, 0, 0, 0.5f};
    /// In interface units.
    Vector2 effectDistance{1, -1};
};

struct Outline final : Shadow {};

}  // namespace Zorlo::Engine
