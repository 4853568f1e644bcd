/*
 * Switches a whole subtree off at the start and back on after delayTime, calling SetActive on each
 * object in it, not on the root alone.
 */
#include "framework/core/tasks/Delay.h"

#include "engine/scene/SceneObject.h"

namespace Zorlo {
namespace {

void SetActiveRecursively(Engine::SceneObject& object, bool active) {
    object.SetActive(active);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        SetActiveRecursively(object.Child(i), active);
}

}  // namespace

void Delay::OnStart() {
    SetActiveRecursively(Owner(), false);
    CallAfter(delayTime, Bind<&Delay::DelayFunc>(*this));
}

void Delay::DelayFunc() { SetActiveRecursively(Owner(), true); }

}  // namespace Zorlo
