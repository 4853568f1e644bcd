/// A component that runs its click listeners when the pointer clicks its object or anything below it that
/// has no click handler of its own. A disabled button ignores clicks.
///
/// It also shows the player what a touch will do. While a finger that went down on it is still over it, it
/// and everything drawn below it are darker and a little larger, so a release now clicks; a disabled button
/// and everything below it are drawn grey. The look is the drawer's business: the button changes neither its
/// transform nor the colours of its graphics, which stay the window's to set.
#pragma once

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/ui/PointerHandler.h"

namespace Zorlo::Engine {

/// How a button asks the drawer to show what is drawn on it and below it.
struct ButtonLook {
    /// Multiplies the colours, after the grey.
    Color tint{1, 1, 1, 1};
    /// Red, green and blue each become their mean, so that only the brightness stays.
    bool grey = false;
    /// About the button's pivot.
    float scale = 1;

    bool operator==(const ButtonLook&) const = default;
};

class Button final : public PointerHandler {
public:
    /// Listeners run in the order they were added; one added twice runs twice.
    void AddClickListener(Action listener);
    /// Removes the first listener equal to this one.
    void RemoveClickListener(const Action& listener);
    void RemoveAllClickListeners();
    size_t ClickListenerCount() const { return m_onClick.size(); }

    bool Handles(PointerEventKind kind) const override;
    /// A click runs the listeners as they stand when it comes. One that an earlier listener removes does not
    /// run. A button destroyed at the frame's end finishes the click; one destroyed at once runs no more.
    void OnPointer(PointerEventKind kind, const PointerEvent& event) override;

    /// A finger went down on the button and is over it still.
    bool IsPressed() const;
    /// Disabled, pressed or at rest, in that order of precedence.
    ButtonLook Look() const;

    void VisitFields(FieldVisitor& visit) override;

    /// The tint of a pressed button.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    /// How much larger a pressed button is drawn.
    float pressedScale = 1.05f;
    /// The tint of a disabled button, over its grey.
    Color disabledColor{0.85f, 0.85f, 0.85f, 1};

private:
    void OnDisable() override;

    std::vector<Action> m_onClick;
    /// Counts changes to the listeners, so that a click in progress notices a removal.
    uint64_t m_removals = 0;
    /// The fingers that went down on the button and have not lifted, and those over it, by id.
    std::vector<int32_t> m_heldBy;
    std::vector<int32_t> m_over;
};

}  // namespace Zorlo::Engine
