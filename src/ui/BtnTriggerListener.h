/// Forwards a button's press, release, click, selection and deselection to callbacks, unfiltered.
#pragma once

#include "engine/ui/PointerHandler.h"
#include "ui/ListenerDelegates.h"

namespace Zorlo::UI {

class BtnTriggerListener final : public Engine::PointerHandler {
public:
    /// The listener on the object, added when missing.
    static BtnTriggerListener& Get(Engine::SceneObject& go) {
        return go.GetOrAddComponent<BtnTriggerListener>();
    }

    bool Handles(Engine::PointerEventKind kind) const override;
    void OnPointer(Engine::PointerEventKind kind, const Engine::PointerEvent& eventData) override;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onDelSelect;
};

}  // namespace Zorlo::UI
