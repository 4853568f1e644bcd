/// Shorthands for everyday work with scene objects.
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/XObject.h"

namespace Zorlo::XExtensions {

using XObject::IsDestroyed;

/// The object's T, added if it has none. Throws NullError for a missing object.
template <class T>
T& GetSafeComponent(Handle<Engine::SceneObject> go) {
    return go->GetOrAddComponent<T>();
}

/// Puts `child` exactly on `parent`: no offset, no scale and no rotation of its own.
inline void Attach(Engine::Transform& child, Handle<Engine::Transform> parent) {
    child.SetParent(parent);
    child.SetLocalPosition(Engine::Vector3(0));
    child.SetLocalScale(Engine::Vector3(1));
    child.SetLocalRotation(Engine::kNoRotation);
}

/// From a tile set's record of two floats, whose schema lies in a higher layer.
template <class FloatVector2>
Engine::Vector2 ToEngineVector2(const FloatVector2& record) {
    return {record.x(), record.y()};
}

}  // namespace Zorlo::XExtensions
