/// Turns the pointer's events on one interface object into plain callbacks: taps filtered by distance and
/// duration, a long press, a count that repeats while held, drags split into horizontal and vertical, a
/// swipe when a drag ends, a trigger for dragging far enough up or down, a one-shot drag direction, drops,
/// and the raw events for passing a drag on, for example to a scroll list around it. Unset callbacks are
/// skipped. Positions are screen pixels, times seconds.
#pragma once

#include <glm/vec3.hpp>

#include <any>

#include "engine/ui/PointerHandler.h"
#include "ui/ListenerDelegates.h"

namespace Zorlo::UI {

class EventTriggerListener final : public Engine::PointerHandler {
public:
    /// A tap lasts less than this.
    static constexpr double kClickSeconds = 0.3;
    /// A tap ends nearer than this to where it began.
    static constexpr float kClickDistance = 10;
    /// The count starts after this much holding, and goes up every kRepeatSeconds after.
    static constexpr double kRepeatDelaySeconds = 0.5;
    static constexpr double kRepeatSeconds = 0.1;
    /// A drag counts as horizontal or vertical once one axis leads the other by more than this.
    static constexpr float kAxisLead = 10;
    /// How far a drag has to end from its start to be a swipe.
    static constexpr float kSwipeDistance = 20;

    /// The listener on the object, added when missing. A graphic on the object becomes a ray-cast target.
    static EventTriggerListener& Get(Engine::SceneObject& go);

    void SetLongDelayTime(float time) { lastLongPointerDownTimeDelay = time; }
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

    VoidDelegate onClick;
    VoidDelegate onLongClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VectorDelegate onBeginDrag;  ///< The delta.
    VectorDelegate onDragPosBegin;
    VectorDelegate onDrag;  ///< The delta.
    VectorDelegate onDragPos;
    VectorDelegate onDragPosEnd;
    VectorDelegate onClickPos;
    ObjectDelegate onDrop;      ///< With the dragged object.
    BoolDelegate onDefineDrag;  ///< True to the right.
    PointerDelegate onSrBeginDrag;
    PointerDelegate onSrDrag;
    PointerDelegate onSrEndDrag;
    PointerDelegate onSrScroll;
    PointerDelegate onSrInitializePotentialDrag;

    bool downFlag = false;  ///< The one-shot direction is armed.
    glm::vec3 downPos{0};
    float deltaDis = 0;  ///< The last one-shot horizontal distance.
    bool horizal = false;
    glm::vec2 offset{0};

    IntDelegate onAdd;  ///< 0 at a press after a long hold, then 1, 2, ... while held.
    bool isPointerDown = false;
    float pointerDownTime = 0;
    int32_t triggerCount = 0;

    ObjectBoolDelegate onHorizontalDrag;  ///< A swipe: true to the left.
    glm::vec2 StartDragPosition{0};
    /// The lead of the axis while dragging; NaN when the drag ends.
    FloatDelegate onHorizontalDraging;
    FloatDelegate onVerticalDraging;

    /// Free for the callers.
    std::any parameter;

    bool isLongPointerDown = false;
    bool lastLongPointerUp = true;
    float lastLongPointerDownTime = 0;
    float lastLongPointerDownTimeDelay = 0.5f;

    /// Fires once a press drags more than upDragLength upwards (or, for a negative length, downwards);
    /// the press then makes no click.
    VoidDelegate onUpDraging;
    float upDragLength = 0;
    bool isUpDragTrue = false;

private:
    void OnUpdate() override;

    void OnPointerDown(const Engine::PointerEvent& eventData);
    void OnPointerUp();
    void OnPointerClick(const Engine::PointerEvent& eventData);
    void OnBeginDrag(const Engine::PointerEvent& eventData);
    void OnDrag(const Engine::PointerEvent& eventData);
    void OnEndDrag(const Engine::PointerEvent& eventData);
    void OnDrop(const Engine::PointerEvent& eventData);
    void DefineDragDirection(glm::vec2 pointer);

    GameObject Self() const { return Owner(); }
};

}  // namespace Zorlo::UI
