/*
 * Runs a press as a small state machine: BeginHold starts it, OnUpdate advances it and EndHold
 * closes it. The repeat count and the long press keep separate clocks, so either works without the
 * other. RaiseClick reads neither; it measures the tap from the event's own press time.
 */
#include "ui/HoldListener.h"

#include <limits>

#include "engine/platform/Time.h"
#include "engine/ui/Graphic.h"

namespace Zorlo::UI {

namespace {

float GameSeconds() { return static_cast<float>(Engine::Time::Seconds()); }

}  // namespace

void HoldListener::MakeTarget(Engine::SceneObject& go) {
    if (const Handle<Engine::Graphic> graphic = go.GetComponent<Engine::Graphic>())
        graphic->raycastTarget = true;
}

void HoldListener::BeginHold() {
    pointerDownTime = 0;
    triggerCount = 0;
    isPointerDown = true;
    isLongPointerDown = true;
    lastLongPointerDownTime = GameSeconds();
}

void HoldListener::EndHold() {
    isPointerDown = false;
    isLongPointerDown = false;
    lastLongPointerUp = true;
}

void HoldListener::RaiseClick(const Engine::PointerEvent& eventData) {
    if (Engine::Time::RealSeconds() - eventData.pressSeconds >= kClickSeconds)
        return;
    if (onClick)
        onClick(Self());
    else
        Raise(onClickPos, Self(), eventData.position);
}

void HoldListener::OnUpdate() {
    if (onAdd && isPointerDown) {
        // Time adds up only while onAdd is set. At most one step is raised per update: the first
        // past 0.5 s, the second past 0.6 s, and a long frame catches up over the next updates.
        pointerDownTime += Engine::Time::DeltaSeconds();
        // A script may set the count and the time held: at its largest the count stays.
        if (triggerCount < std::numeric_limits<int32_t>::max() &&
            static_cast<double>(pointerDownTime) > kRepeatDelaySeconds + triggerCount * kRepeatSeconds) {
            ++triggerCount;
            onAdd(Self(), triggerCount);
        }
    }
    const float now = GameSeconds();
    // Clearing lastLongPointerUp limits a press to one long press; EndHold must run to allow the
    // next.
    if (lastLongPointerUp && isLongPointerDown &&
        now - lastLongPointerDownTime > lastLongPointerDownTimeDelay) {
        lastLongPointerDownTime = now;
        lastLongPointerUp = false;
        Raise(onLongClick, Self());
    }
}

}  // namespace Zorlo::UI
