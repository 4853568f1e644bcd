/// What the interface's tap listeners share: the press and its hold. A press starts a count that goes up
/// while it is held and, once held long enough, a long press; a quick press that ends where it began is a
/// tap. Unset callbacks are skipped. Positions are screen pixels, times seconds.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/PointerHandler.h"
#include "ui/ListenerDelegates.h"

namespace Zorlo::UI {

class HoldListener : public Engine::PointerHandler {
public:
    /// A tap lasts less than this.
    static constexpr double kClickSeconds = 0.3;
    /// The count starts after this much holding, and goes up every kRepeatSeconds after.
    static constexpr double kRepeatDelaySeconds = 0.5;
    static constexpr double kRepeatSeconds = 0.1;

    void SetLongDelayTime(float time) { lastLongPointerDownTimeDelay = time; }

    VoidDelegate onClick;
    VoidDelegate onLongClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VectorDelegate onClickPos;
    glm::vec3 downPos{0};
    float deltaDis = 0;
    bool horizal = false;
    glm::vec2 offset{0};

    IntDelegate onAdd;
    bool isPointerDown = false;
    float pointerDownTime = 0;
    int32_t triggerCount = 0;

    bool isLongPointerDown = false;
    bool lastLongPointerUp = true;
    float lastLongPointerDownTime = 0;
    float lastLongPointerDownTimeDelay = 0.5f;

protected:
    /// The listener of type T on the object, added when missing. A graphic on the object becomes a ray-cast
    /// target.
    template <class T>
    static T& GetOn(Engine::SceneObject& go) {
        MakeTarget(go);
        return go.GetOrAddComponent<T>();
    }

    /// A press begins: the count and the long press start afresh.
    void BeginHold();
    /// The press ends.
    void EndHold();
    /// A tap that was quick enough: onClick, or else onClickPos with where it ended.
    void RaiseClick(const Engine::PointerEvent& eventData);

    GameObject Self() const { return Owner(); }

private:
    static void MakeTarget(Engine::SceneObject& go);

    /// Counts the hold up and raises the long press.
    void OnUpdate() override;
};

}  // namespace Zorlo::UI
