/// Turns the fingers that the back end reports into pointer events on the interface: down and up, a click
/// when a finger lifts over the handler that it went down on, and a drag once it has moved far enough. A
/// handler that takes the drag from another press ends that press: it gets its up, and no click follows.
/// One of these sits on the interface's event object and reads the input every frame.
#pragma once

#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerHandler.h"

namespace Zorlo::Engine {

struct Graphic;

class PointerInput final : public Component {
public:
    /// How far, in screen pixels, a finger may stray from where it went down before a drag begins.
    static constexpr float kDragThresholdPixels = 10;

    /// The topmost ray-cast target under a screen point, over every canvas; a mask above a target hides the
    /// parts of it that fall outside the mask.
    static Handle<Graphic> Raycast(Vector2 screenPoint);

    /// Takes one finger's report. The frame's reports come through here.
    void Feed(const Touch& touch);

    /// The one selected object of the interface. A press clears the selection unless it lands where the
    /// selected object's select handler is the nearest; a handler of the press may then select its object.
    static Handle<SceneObject> Selected();
    /// Sends Deselect to the object that loses the selection and then Select to the one that gains it.
    static void SetSelected(Handle<SceneObject> object);

    /// The finger is down, and was over a ray-cast target when last reported.
    bool IsOverTarget(int32_t fingerId) const;

private:
    struct Press {
        PointerEvent event;
        Handle<SceneObject> clickTarget;
        /// Where a drag would go.
        Handle<SceneObject> dragTarget;
        /// The target under the finger and its parents, the target first.
        std::vector<Handle<SceneObject>> hovered;
        bool isClickable = true;
    };

    void OnUpdate() override;
    void OnDisable() override { m_presses.clear(); }

    static void Begin(Press& press);
    static void Move(Press& press);
    static void Finish(Press& press, bool isCancelled);
    /// Sends the exits and enters of a move from the objects hovered so far to those under `hit`.
    static void Hover(Press& press, Handle<SceneObject> hit);

    std::vector<Press> m_presses;
};

}  // namespace Zorlo::Engine
