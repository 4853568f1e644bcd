#include "ui/ClickEventTriggerListener.h"

namespace Zorlo::UI {

using Engine::PointerEvent;
using Engine::PointerEventKind;

bool ClickEventTriggerListener::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || kind == PointerEventKind::Down ||
           kind == PointerEventKind::Up || kind == PointerEventKind::Enter || kind == PointerEventKind::Exit;
}

void ClickEventTriggerListener::OnPointer(PointerEventKind kind, const PointerEvent& eventData) {
    switch (kind) {
        case PointerEventKind::Down:
            Raise(onDown, Self());
            Raise(onAdd, Self(), 0);
            BeginHold();
            return;
        case PointerEventKind::Up:
            Raise(onUp, Self());
            EndHold();
            return;
        case PointerEventKind::Click: return RaiseClick(eventData);
        case PointerEventKind::Enter: return Raise(onEnter, Self());
        case PointerEventKind::Exit: return Raise(onExit, Self());
        default: return;
    }
}

void ClickEventTriggerListener::OnDisable() {
    if (!onUp)
        return;
    onUp(Self());
    EndHold();
}

}  // namespace Zorlo::UI
