#include "ui/ClickEventTriggerListener.h"

#include "engine/platform/Time.h"
#include "engine/ui/Graphic.h"

namespace Zorlo::UI {

using Engine::PointerEvent;
using Engine::PointerEventKind;

ClickEventTriggerListener& ClickEventTriggerListener::Get(Engine::SceneObject& go) {
    if (const Handle<Engine::Graphic> graphic = go.GetComponent<Engine::Graphic>())
        graphic->raycastTarget = true;
    return go.GetOrAddComponent<ClickEventTriggerListener>();
}

bool ClickEventTriggerListener::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || kind == PointerEventKind::Down ||
           kind == PointerEventKind::Up || kind == PointerEventKind::Enter || kind == PointerEventKind::Exit;
}

void ClickEventTriggerListener::OnPointer(PointerEventKind kind, const PointerEvent& eventData) {
    switch (kind) {
        case PointerEventKind::Down:
            Raise(onDown, Self());
            Raise(onAdd, Self(), 0);
            pointerDownTime = 0;
            triggerCount = 0;
            isPointerDown = true;
            isLongPointerDown = true;
            lastLongPointerDownTime = static_cast<float>(Engine::Time::Seconds());
            return;
        case PointerEventKind::Up:
            Raise(onUp, Self());
            Release();
            return;
        case PointerEventKind::Click:
            if (Engine::Time::RealSeconds() - eventData.pressSeconds >= kClickSeconds)
                return;
            if (onClick)
                onClick(Self());
            else
                Raise(onClickPos, Self(), eventData.position);
            return;
        case PointerEventKind::Enter: return Raise(onEnter, Self());
        case PointerEventKind::Exit: return Raise(onExit, Self());
        default: return;
    }
}

void ClickEventTriggerListener::OnUpdate() {
    if (onAdd && isPointerDown) {
        pointerDownTime += Engine::Time::DeltaSeconds();
        if (kRepeatDelaySeconds + triggerCount * kRepeatSeconds < double{pointerDownTime}) {
            ++triggerCount;
            onAdd(Self(), triggerCount);
        }
    }
    const float now = static_cast<float>(Engine::Time::Seconds());
    if (lastLongPointerUp && isLongPointerDown &&
        now - lastLongPointerDownTime > lastLongPointerDownTimeDelay) {
        lastLongPointerDownTime = now;
        lastLongPointerUp = false;
        Raise(onLongClick, Self());
    }
}

void ClickEventTriggerListener::OnDisable() {
    if (!onUp)
        return;
    onUp(Self());
    Release();
}

void ClickEventTriggerListener::Release() {
    isPointerDown = false;
    isLongPointerDown = false;
    lastLongPointerUp = true;
}

}  // namespace Zorlo::UI
