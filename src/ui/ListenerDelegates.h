/// The callback shapes of the interface's input listeners. Each receives the object that the listener sits
/// on first, where it takes one.
#pragma once

#include <glm/vec2.hpp>

#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandler.h"

namespace Zorlo::UI {

using GameObject = Handle<Engine::SceneObject>;

using VoidDelegate = Delegate<void(GameObject go)>;
/// A delta or a position, in screen pixels.
using VectorDelegate = Delegate<void(GameObject go, glm::vec2 value)>;
using ObjectDelegate = Delegate<void(GameObject go, GameObject other)>;
using BoolDelegate = Delegate<void(bool value)>;
using ObjectBoolDelegate = Delegate<void(GameObject go, bool value)>;
using IntDelegate = Delegate<void(GameObject go, int32_t count)>;
using FloatDelegate = Delegate<void(GameObject go, float value)>;
/// The toolkit's own record, for passing a drag on to another handler.
using PointerDelegate = Delegate<void(const Engine::PointerEvent& eventData)>;

/// Calls the callback when it is set.
template <class Callback, class... Args>
void Raise(const Callback& callback, Args&&... args) {
    if (callback)
        callback(std::forward<Args>(args)...);
}

}  // namespace Zorlo::UI
