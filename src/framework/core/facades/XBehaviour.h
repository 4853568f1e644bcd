/// The base of the game's own components.
#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XObject.h"

namespace Zorlo {

class XBehaviour : public Engine::Component {
public:
    /// The object's T, added if it has none. Empty for a destroyed object.
    template <class T>
    static Handle<T> Add(Handle<Engine::SceneObject> go) {
        if (XObject::IsDestroyed(go))
            return {};
        return go->GetOrAddComponent<T>();
    }
};

}  // namespace Zorlo
