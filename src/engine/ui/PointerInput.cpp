#include "engine/ui/PointerInput.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::Engine {

namespace {

struct Selection {
    Handle<SceneObject> object;
};

/// The graphics of a tree in drawing order, skipping every branch that is switched off.
void CollectGraphics(const SceneObject& object, std::vector<Handle<Graphic>>& found) {
    if (!object.IsActiveInHierarchy())
        return;
    for (Component* component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component))
            found.emplace_back(graphic);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectGraphics(object.Child(i), found);
}

bool CatchesPointer(const Graphic& graphic, const Canvas& canvas, Vector2 screenPoint) {
    const auto* rect = dynamic_cast<const RectTransform*>(&graphic.GetTransform());
    if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled() || !rect)
        return false;
    if (!rect->GetRect().Contains(canvas.ScreenToLocal(*rect, screenPoint)))
        return false;
    if (!RectMask::IsUnmasked(*rect, canvas, screenPoint))
        return false;
    for (Component* component : graphic.Owner().Components()) {
        const auto* filter = dynamic_cast<const RaycastFilter*>(component);
        if (filter && component->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, canvas))
            return false;
    }
    return true;
}

Handle<PointerHandler> AsHandler(Component* component, PointerEventKind kind) {
    auto* handler = dynamic_cast<PointerHandler*>(component);
    return handler && handler->IsActiveAndEnabled() && handler->Handles(kind) ? handler : nullptr;
}

/// The nearest object, from `start` up its parents, with a handler of that kind.
Handle<SceneObject> FindReceiver(PointerEventKind kind, Handle<SceneObject> start) {
    for (SceneObject* object = start.Get(); object;) {
        for (Component* component : object->Components()) {
            if (AsHandler(component, kind))
                return object;
        }
        const Handle<Transform> parent = object->GetTransform().Parent();
        object = parent ? &parent->Owner() : nullptr;
    }
    return {};
}

/// The list of handlers is taken first, and each is looked at again just before its turn, because the one
/// before it may have destroyed or disabled it.
void Send(PointerEventKind kind, Handle<SceneObject> receiver, const PointerEvent& event) {
    if (!receiver)
        return;
    std::vector<Handle<Component>> handlers(receiver->Components().begin(), receiver->Components().end());
    for (const Handle<Component>& component : handlers) {
        if (const Handle<PointerHandler> handler = AsHandler(component.Get(), kind))
            Guarded([&] { handler->OnPointer(kind, event); });
    }
}

/// The object and its parents, the object first.
std::vector<Handle<SceneObject>> ChainFrom(Handle<SceneObject> start) {
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* object = start.Get(); object;) {
        chain.emplace_back(object);
        const Handle<Transform> parent = object->GetTransform().Parent();
        object = parent ? &parent->Owner() : nullptr;
    }
    return chain;
}

Handle<SceneObject> OwnerOf(Handle<Graphic> graphic) { return graphic ? &graphic->Owner() : nullptr; }

}  // namespace

Handle<Graphic> PointerInput::Raycast(Vector2 screenPoint) {
    const std::vector<Handle<Canvas>> canvases = Canvas::InDrawingOrder();
    std::vector<Handle<Graphic>> graphics;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        (*canvas)->Refresh();
        graphics.clear();
        CollectGraphics((*canvas)->Owner(), graphics);
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if (CatchesPointer(**graphic, **canvas, screenPoint))
                return *graphic;
        }
    }
    return {};
}

// The press is taken out of the list while its events go out, so that a handler that feeds a report of its
// own cannot pull the list from under it.
void PointerInput::Feed(const Touch& touch) {
    Press press;
    const auto known =
        std::ranges::find(m_presses, touch.fingerId, [](const Press& p) { return p.event.fingerId; });
    const bool isKnown = known != m_presses.end();
    if (isKnown) {
        press = std::move(*known);
        m_presses.erase(known);
    }

    PointerEvent& event = press.event;
    event.delta = isKnown ? touch.position - event.position : Vector2(0);
    event.position = touch.position;
    event.hit = OwnerOf(Raycast(touch.position));

    switch (touch.phase) {
        case TouchPhase::Began:
            // A press whose end went unreported gives way without its events.
            press = {.event = {touch.fingerId, touch.position, Vector2(0), touch.position,
                               Time::RealSeconds(), event.hit}};
            Begin(press);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A finger first heard of in the middle of its press has no press to carry on.
            if (!isKnown)
                return;
            Move(press);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (isKnown)
                Finish(press, touch.phase == TouchPhase::Canceled);
            return;
    }
    m_presses.push_back(std::move(press));
}

void PointerInput::Hover(Press& press, Handle<SceneObject> hit) {
    std::vector<Handle<SceneObject>> left = std::exchange(press.hovered, ChainFrom(hit));
    const auto isHovered = [&](const Handle<SceneObject>& object) {
        return std::ranges::find(press.hovered, object) != press.hovered.end();
    };
    for (const Handle<SceneObject>& object : left) {
        if (!isHovered(object))
            Send(PointerEventKind::Exit, object, press.event);
    }
    for (auto object = press.hovered.rbegin(); object != press.hovered.rend(); ++object) {
        if (std::ranges::find(left, *object) == left.end())
            Send(PointerEventKind::Enter, *object, press.event);
    }
}

Handle<SceneObject> PointerInput::Selected() { return ProcessWide<Selection>().object; }

void PointerInput::SetSelected(Handle<SceneObject> object) {
    const Handle<SceneObject> previous = std::exchange(ProcessWide<Selection>().object, object);
    if (previous == object)
        return;
    const PointerEvent none;
    Send(PointerEventKind::Deselect, previous, none);
    Send(PointerEventKind::Select, object, none);
}

void PointerInput::Begin(Press& press) {
    PointerEvent& event = press.event;
    Hover(press, event.hit);
    if (FindReceiver(PointerEventKind::Select, event.hit) != Selected())
        SetSelected({});
    press.clickTarget = FindReceiver(PointerEventKind::Click, event.hit);
    press.dragTarget = FindReceiver(PointerEventKind::Drag, event.hit);
    const Handle<SceneObject> downTarget = FindReceiver(PointerEventKind::Down, event.hit);
    event.pressed = downTarget ? downTarget : press.clickTarget;
    Send(PointerEventKind::Down, downTarget, event);
}

void PointerInput::Move(Press& press) {
    PointerEvent& event = press.event;
    Hover(press, event.hit);
    const float distance = glm::distance(event.position, event.pressPosition);
    if (!event.dragged && press.dragTarget && distance > kDragThresholdPixels) {
        event.dragged = press.dragTarget;
        if (event.pressed && event.pressed != event.dragged) {
            Send(PointerEventKind::Up, event.pressed, event);
            event.pressed = {};
            press.isClickable = false;
        }
        Send(PointerEventKind::BeginDrag, event.dragged, event);
    }
    if (event.dragged && event.delta != Vector2(0))
        Send(PointerEventKind::Drag, event.dragged, event);
}

void PointerInput::Finish(Press& press, bool isCancelled) {
    PointerEvent& event = press.event;
    Send(PointerEventKind::Up, event.pressed, event);
    if (!isCancelled && press.isClickable && press.clickTarget &&
        FindReceiver(PointerEventKind::Click, event.hit) == press.clickTarget)
        Send(PointerEventKind::Click, press.clickTarget, event);
    if (event.dragged) {
        if (!isCancelled)
            Send(PointerEventKind::Drop, FindReceiver(PointerEventKind::Drop, event.hit), event);
        Send(PointerEventKind::EndDrag, event.dragged, event);
    }
    Hover(press, {});
}

bool PointerInput::IsOverTarget(int32_t fingerId) const {
    const auto press =
        std::ranges::find(m_presses, fingerId, [](const Press& p) { return p.event.fingerId; });
    return press != m_presses.end() && press->event.hit;
}

void PointerInput::OnUpdate() {
    for (const Touch& touch : std::vector(Input().touches))
        Guarded([&] { Feed(touch); });
}

}  // namespace Zorlo::Engine
