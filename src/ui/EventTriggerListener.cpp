#include "ui/EventTriggerListener.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include "engine/platform/Time.h"
#include "engine/ui/PointerInput.h"

namespace Zorlo::UI {

using Engine::PointerEvent;
using Engine::PointerEventKind;

namespace {

constexpr float kNotDragging = std::numeric_limits<float>::quiet_NaN();

}  // namespace

bool EventTriggerListener::Handles(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Click:
        case PointerEventKind::Down:
        case PointerEventKind::Up:
        case PointerEventKind::Enter:
        case PointerEventKind::Exit:
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
        case PointerEventKind::Drop: return true;
        case PointerEventKind::Select:
        case PointerEventKind::Deselect: return false;
    }
    return false;
}

void EventTriggerListener::OnPointer(PointerEventKind kind, const PointerEvent& eventData) {
    switch (kind) {
        case PointerEventKind::Down: return OnPointerDown(eventData);
        case PointerEventKind::Up: return OnPointerUp();
        case PointerEventKind::Click: return OnPointerClick(eventData);
        case PointerEventKind::Enter: return Raise(onEnter, Self());
        case PointerEventKind::Exit: return Raise(onExit, Self());
        case PointerEventKind::BeginDrag: return OnBeginDrag(eventData);
        case PointerEventKind::Drag: return OnDrag(eventData);
        case PointerEventKind::EndDrag: return OnEndDrag(eventData);
        case PointerEventKind::Drop: return OnDrop(eventData);
        case PointerEventKind::Select:
        case PointerEventKind::Deselect: return;
    }
}

void EventTriggerListener::OnPointerDown(const PointerEvent& eventData) {
    Engine::PointerInput::SetSelected(Self());
    Raise(onDown, Self());
    // The hold of the press before still stands here.
    if (onAdd && static_cast<double>(pointerDownTime) > kRepeatDelaySeconds)
        onAdd(Self(), 0);
    BeginHold();
    downFlag = true;
    downPos = glm::vec3(eventData.position, 0);
    isUpDragTrue = false;
}

void EventTriggerListener::OnPointerUp() {
    Raise(onUp, Self());
    EndHold();
    downFlag = false;
}

void EventTriggerListener::OnPointerClick(const PointerEvent& eventData) {
    if (isUpDragTrue || glm::distance(glm::vec2(downPos), eventData.position) >= kClickDistance)
        return;
    RaiseClick(eventData);
}

void EventTriggerListener::OnBeginDrag(const PointerEvent& eventData) {
    StartDragPosition = eventData.position;
    Raise(onBeginDrag, Self(), eventData.delta);
    Raise(onDragPosBegin, Self(), eventData.position);
    Raise(onSrBeginDrag, eventData);
}

void EventTriggerListener::OnDrag(const PointerEvent& eventData) {
    Raise(onDrag, Self(), eventData.delta);
    Raise(onDragPos, Self(), eventData.position);

    const glm::vec2 moved = eventData.position - StartDragPosition;
    if (std::abs(moved.x) > std::abs(moved.y) + kAxisLead)
        Raise(onHorizontalDraging, Self(), moved.x);
    if (std::abs(moved.y) > std::abs(moved.x) + kAxisLead)
        Raise(onVerticalDraging, Self(), moved.y);
    Raise(onSrDrag, eventData);

    if (downFlag && horizal)
        DefineDragDirection(eventData.position);

    if (onUpDraging && !isUpDragTrue &&
        ((upDragLength > 0 && moved.y > upDragLength) || (upDragLength < 0 && moved.y < upDragLength))) {
        isUpDragTrue = true;
        onUpDraging(Self());
    }
}

void EventTriggerListener::DefineDragDirection(glm::vec2 pointer) {
    const glm::vec2 moved = pointer - glm::vec2(downPos);
    if (!(std::abs(moved.x) / offset.x > 1))
        return;
    deltaDis = moved.x;
    if (moved.x > 0) {
        downFlag = false;
        Raise(onDefineDrag, true);
    } else if (moved.x < 0) {
        downFlag = false;
        Raise(onDefineDrag, false);
    }
    downPos = glm::vec3(pointer, 0);
}

void EventTriggerListener::OnEndDrag(const PointerEvent& eventData) {
    Raise(onDragPosEnd, Self(), eventData.position);
    if (onHorizontalDrag) {
        const float swipe = eventData.position.x - StartDragPosition.x;
        if (swipe < -kSwipeDistance)
            onHorizontalDrag(Self(), true);
        else if (swipe > kSwipeDistance)
            onHorizontalDrag(Self(), false);
    }
    Raise(onHorizontalDraging, Self(), kNotDragging);
    Raise(onVerticalDraging, Self(), kNotDragging);
    Raise(onSrEndDrag, eventData);
}

void EventTriggerListener::OnDrop(const PointerEvent& eventData) {
    if (eventData.dragged)
        Raise(onDrop, Self(), eventData.dragged);
}

void EventTriggerListener::OnSelect(const PointerEvent&) { Raise(onSelect, Self()); }

void EventTriggerListener::OnUpdateSelected(const PointerEvent&) { Raise(onUpdateSelect, Self()); }

void EventTriggerListener::OnScroll(const PointerEvent& eventData) { Raise(onSrScroll, eventData); }

void EventTriggerListener::OnInitializePotentialDrag(const PointerEvent& eventData) {
    Raise(onSrInitializePotentialDrag, eventData);
}

}  // namespace Zorlo::UI
