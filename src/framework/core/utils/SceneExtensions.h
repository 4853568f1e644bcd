/// Shorthands for everyday work with scene objects.
#pragma once

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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

/// Sizes a rectangle to wrap everything below it, measured with its own size at zero, and answers the new
/// size.
inline Engine::Vector2 UpdateWrapBound(Engine::RectTransform& rect) {
    rect.SetSizeDelta(Engine::Vector2(0));
    rect.SetSizeDelta(rect.RelativeBounds().size);
    return rect.SizeDelta();
}

/// The same for a node that may be missing or have a plain transform; such a node is left as it is.
inline Engine::Vector2 UpdateWrapBound(Engine::Transform* node) {
    auto* const rect = dynamic_cast<Engine::RectTransform*>(node);
    return rect ? UpdateWrapBound(*rect) : Engine::Vector2(0);
}

/// Makes `action` the one thing that a click on the button does.
inline void SetButtonOnclick(Engine::Button& button, Action action) {
    button.RemoveAllClickListeners();
    button.AddClickListener(std::move(action));
}

/// From a tile set's record of two floats, whose schema lies in a higher layer.
template <class FloatVector2>
Engine::Vector2 ToEngineVector2(const FloatVector2& record) {
    return {record.x(), record.y()};
}

}  // namespace Zorlo::XExtensions
