#include "engine/ui/Button.h"

#include <algorithm>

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

void Button::OnPointer(PointerEventKind /*kind*/, const PointerEvent& /*event*/) {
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

}  // namespace Zorlo::Engine
