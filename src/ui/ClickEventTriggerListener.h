/// The tap-only sibling of EventTriggerListener: clicks filtered by duration alone, a long press and a
/// count that repeats while held, without drags. Unset callbacks are skipped.
#pragma once

#include <glm/vec3.hpp>

#include "engine/ui/PointerHandler.h"
#include "ui/ListenerDelegates.h"

namespace Zorlo::UI {

class ClickEventTriggerListener final : public Engine::PointerHandler {
public:
    static constexpr double kClickSeconds = 0.3;
    static constexpr double kRepeatDelaySeconds = 0.5;
    static constexpr double kRepeatSeconds = 0.1;

    /// The listener on the object, added when missing. A graphic on the object becomes a ray-cast target.
    static ClickEventTriggerListener& Get(Engine::SceneObject& go);

    void SetLongDelayTime(float time) { lastLongPointerDownTimeDelay = time; }

    bool Handles(Engine::PointerEventKind kind) const override;
    void OnPointer(Engine::PointerEventKind kind, const Engine::PointerEvent& eventData) override;

    VoidDelegate onClick;
    VoidDelegate onLongClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;        ///< Never raised.
    VoidDelegate onUpdateSelect;  ///< Never raised.
    VectorDelegate onClickPos;
    glm::vec3 downPos{0};
    float deltaDis = 0;
    bool horizal = false;
    glm::vec2 offset{0};

    IntDelegate onAdd;  ///< 0 at every press, then 1, 2, ... while held.
    bool isPointerDown = false;
    float pointerDownTime = 0;
    int32_t triggerCount = 0;

    bool isLongPointerDown = false;
    bool lastLongPointerUp = true;
    float lastLongPointerDownTime = 0;
    float lastLongPointerDownTimeDelay = 0.5f;

protected:
    /// A press that is cut short by disabling ends as if released, when someone listens for the release.
    void OnDisable() override;

private:
    void OnUpdate() override;
    void Release();

    GameObject Self() const { return Owner(); }
};

}  // namespace Zorlo::UI
