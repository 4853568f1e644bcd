/// The tap-only sibling of EventTriggerListener: clicks filtered by duration alone, a long press and a
/// count that repeats while held (0 at every press), without drags. onSelect and onUpdateSelect are never
/// raised.
#pragma once

#include "ui/HoldListener.h"

namespace Zorlo::UI {

class ClickEventTriggerListener final : public HoldListener {
public:
    /// The listener on the object, added when missing. A graphic on the object becomes a ray-cast target.
    static ClickEventTriggerListener& Get(Engine::SceneObject& go) {
        return GetOn<ClickEventTriggerListener>(go);
    }

    bool Handles(Engine::PointerEventKind kind) const override;
    void OnPointer(Engine::PointerEventKind kind, const Engine::PointerEvent& eventData) override;

protected:
    /// A press that is cut short by disabling ends as if released, when someone listens for the release.
    void OnDisable() override;
};

}  // namespace Zorlo::UI
