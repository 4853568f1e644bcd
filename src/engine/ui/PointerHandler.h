/// A component that takes what the pointer does over its object or the objects below it. The dispatcher
/// finds the topmost ray-cast target under the pointer and hands each event to the nearest object, from the
/// target up its parents, that has an active handler of that kind, and there to each such handler in turn.
/// Enter and Exit are the exception: they go to every object that the finger comes over or leaves, the
/// target and its parents alike, outer objects entered first and left last; Select and Deselect go to the
/// object that gains or loses the selection alone.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

class SceneObject;

enum class PointerEventKind {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Select,
    Deselect
};

/// One finger's press, as it stands when an event is sent. Positions are screen pixels.
struct PointerEvent {
    int32_t fingerId = 0;
    glm::vec2 position{0};
    /// Since the event before it for this finger.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// The real clock's seconds when the finger went down.
    double pressSeconds = 0;
    /// The topmost target under the finger now.
    Handle<SceneObject> hit;
    /// Where the down was taken, or failing that where a click would go.
    Handle<SceneObject> pressed;
    /// Where the drag goes, once one has begun.
    Handle<SceneObject> dragged;
};

class PointerHandler : public Component {
public:
    virtual bool Handles(PointerEventKind kind) const = 0;
    /// May destroy this handler, its object or any other; the dispatcher checks what is left before every
    /// step.
    virtual void OnPointer(PointerEventKind kind, const PointerEvent& event) = 0;
};

}  // namespace Zorlo::Engine
