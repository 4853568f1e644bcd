/// The base of whatever the interface draws. A graphic that is a ray-cast target catches the pointer over its
/// rectangle, so that the pointer reaches the handlers of its object and its parents.
#pragma once

#include <glm/vec2.hpp>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct Graphic : Component {
    void VisitFields(FieldVisitor& visit) override;

    bool raycastTarget = true;
    /// Multiplies the colours of what it draws.
    Color color{1, 1, 1, 1};
};

class Canvas;

/// A component beside a graphic that may let the pointer through parts of its rectangle.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Canvas& canvas) const = 0;
};

}  // namespace Zorlo::Engine
