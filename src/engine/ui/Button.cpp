#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void Button::AddClickListener(Action listener) { m_onClick.push_back(std::move(listener)); }

void Button::RemoveClickListener(const Action& listener) {
    const auto found = std::ranges::find(m_onClick, listener);
    if (found == m_onClick.end())
        return;
    m_onClick.erase(found);
    ++m_removals;
}

void Button::RemoveAllClickListeners() {
    m_onClick.clear();
    ++m_removals;
}

// Enter and exit reach every object under the finger, so taking them keeps no one else from them. The down
// and up come to the button as the nearest handler of its object, which is where the click goes as well.
bool Button::Handles(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Click:
        case PointerEventKind::Down:
        case PointerEventKind::Up:
        case PointerEventKind::Enter:
        case PointerEventKind::Exit: return true;
        default: return false;
    }
}

void Button::OnPointer(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down: m_heldBy.push_back(event.fingerId); return;
        case PointerEventKind::Up: std::erase(m_heldBy, event.fingerId); return;
        case PointerEventKind::Enter: m_over.push_back(event.fingerId); return;
        case PointerEventKind::Exit: std::erase(m_over, event.fingerId); return;
        case PointerEventKind::Click: break;
        default: return;
    }
    const Handle<Button> self = *this;
    const std::vector<Action> listeners = m_onClick;
    const uint64_t removals = m_removals;
    for (const Action& listener : listeners) {
        if (!self)
            return;
        // After a removal, only listeners still on the list run; a duplicate counts as long as one copy is.
        if (m_removals != removals && std::ranges::find(m_onClick, listener) == m_onClick.end())
            continue;
        listener();
    }
}

bool Button::IsPressed() const {
    return std::ranges::any_of(m_heldBy,
                               [this](int32_t finger) { return std::ranges::count(m_over, finger) > 0; });
}

ButtonLook Button::Look() const {
    if (!IsEnabled())
        return {.tint = disabledColor, .grey = true};
    if (IsPressed())
        return {.tint = pressedColor, .scale = pressedScale};
    return {};
}

// A press that is under way when the button is switched off gets no up: it starts afresh.
void Button::OnDisable() {
    m_heldBy.clear();
    m_over.clear();
}

void Button::VisitFields(FieldVisitor& visit) {
    PointerHandler::VisitFields(visit);
    visit("pressedColor", pressedColor);
    visit("pressedScale", pressedScale);
    visit("disabledColor", disabledColor);
}

}  // namespace Zorlo::Engine
