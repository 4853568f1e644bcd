/// A component that runs its click listeners when the pointer clicks its object or anything below it that
/// has no click handler of its own. A disabled button ignores clicks.
#pragma once

#include <vector>

#include "engine/ui/PointerHandler.h"

namespace Zorlo::Engine {

class Button final : public PointerHandler {
public:
    /// Listeners run in the order they were added; one added twice runs twice.
    void AddClickListener(Action listener);
    /// Removes the first listener equal to this one.
    void RemoveClickListener(const Action& listener);
    void RemoveAllClickListeners();
    size_t ClickListenerCount() const { return m_onClick.size(); }

    bool Handles(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    /// Runs the listeners as they stand when the click comes. One that an earlier listener removes does not
    /// run. A button destroyed at the frame's end finishes the click; one destroyed at once runs no more.
    void OnPointer(PointerEventKind kind, const PointerEvent& event) override;

private:
    std::vector<Action> m_onClick;
    /// Counts changes to the listeners, so that a click in progress notices a removal.
    uint64_t m_removals = 0;
};

}  // namespace Zorlo::Engine
