#include "ui/BtnTriggerListener.h"

namespace Zorlo::UI {

using Engine::PointerEventKind;

bool BtnTriggerListener::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up ||
           kind == PointerEventKind::Click || kind == PointerEventKind::Select ||
           kind == PointerEventKind::Deselect;
}

void BtnTriggerListener::OnPointer(PointerEventKind kind, const Engine::PointerEvent&) {
    const GameObject self = Owner();
    switch (kind) {
        case PointerEventKind::Down: return Raise(onDown, self);
        case PointerEventKind::Up: return Raise(onUp, self);
        case PointerEventKind::Click: return Raise(onClick, self);
        case PointerEventKind::Select: return Raise(onSelect, self);
        case PointerEventKind::Deselect: return Raise(onDelSelect, self);
        default: return;
    }
}

}  // namespace Zorlo::UI
