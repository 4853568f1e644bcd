/// Turns the pointer's events on one interface object into plain callbacks: taps filtered by distance and
/// duration, a long press, a count that repeats while held, drags split into horizontal and vertical, a
/// swipe when a drag ends, a trigger for dragging far enough up or down, a one-shot drag direction, drops,
/// and the raw events for passing a drag on, for example to a scroll list around it. Unset callbacks are
/// skipped. Positions are screen pixels, times seconds.
#pragma once

#include <glm/vec3.hpp>

#include <any>

#include "ui/HoldListener.h"

namespace Zorlo::UI {

class EventTriggerListener final : public HoldListener {
public:
    /// A tap ends nearer than this to where it began.
    static constexpr float kClickDistance = 10;
    /// A drag counts as horizontal or vertical once one axis leads the other by more than this.
    static constexpr float kAxisLead = 10;
    /// How far a drag has to end from its start to be a swipe.
    static constexpr float kSwipeDistance = 20;

    /// The listener on the object, added when missing. A graphic on the object becomes a ray-cast target.
    static EventTriggerListener& Get(Engine::SceneObject& go) { return GetOn<EventTriggerListener>(go); }
    /// The one-shot direction, horizontal only: it fires once the pointer has moved more than `_offset.x`.
    void InitDefineDragInfo(bool _horizal, glm::vec2 _offset) {
        horizal = _horizal;
        offset = _offset;
    }

    bool Handles(Engine::PointerEventKind kind) const override;
    void OnPointer(Engine::PointerEventKind kind, const Engine::PointerEvent& eventData) override;

    // The toolkit sends none of these four; whoever passes such events on calls them.
    void OnSelect(const Engine::PointerEvent& eventData);
    void OnUpdateSelected(const Engine::PointerEvent& eventData);
    void OnScroll(const Engine::PointerEvent& eventData);
    void OnInitializePotentialDrag(const Engine::PointerEvent& eventData);

    VectorDelegate onBeginDrag;  ///< The delta.
    VectorDelegate onDragPosBegin;
    VectorDelegate onDrag;  ///< The delta.
    VectorDelegate onDragPos;
    VectorDelegate onDragPosEnd;
    ObjectDelegate onDrop;      ///< With the dragged object.
    BoolDelegate onDefineDrag;  ///< True to the right.
    PointerDelegate onSrBeginDrag;
    PointerDelegate onSrDrag;
    PointerDelegate onSrEndDrag;
    PointerDelegate onSrScroll;
    PointerDelegate onSrInitializePotentialDrag;

    bool downFlag = false;  ///< The one-shot direction is armed.

    ObjectBoolDelegate onHorizontalDrag;  ///< A swipe: true to the left.
    glm::vec2 StartDragPosition{0};
    /// The lead of the axis while dragging; NaN when the drag ends.
    FloatDelegate onHorizontalDraging;
    FloatDelegate onVerticalDraging;

    /// Free for the callers.
    std::any parameter;

    /// Fires once a press drags more than upDragLength upwards (or, for a negative length, downwards);
    /// the press then makes no click.
    VoidDelegate onUpDraging;
    float upDragLength = 0;
    bool isUpDragTrue = false;

private:
    void OnPointerDown(const Engine::PointerEvent& eventData);
    void OnPointerUp();
    void OnPointerClick(const Engine::PointerEvent& eventData);
    void OnBeginDrag(const Engine::PointerEvent& eventData);
    void OnDrag(const Engine::PointerEvent& eventData);
    void OnEndDrag(const Engine::PointerEvent& eventData);
    void OnDrop(const Engine::PointerEvent& eventData);
    void DefineDragDirection(glm::vec2 pointer);
};

}  // namespace Zorlo::UI
