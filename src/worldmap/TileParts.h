/// How the tile views find the parts of their templates: a child by its path below the view's node.
#pragma once

#include <string_view>

#include "engine/base/Handle.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo::TileParts {

inline Handle<Engine::SceneObject> ObjectAt(const Handle<Engine::Transform>& node, std::string_view path) {
    const Engine::Transform* parent = node.Get();
    const Handle<Engine::Transform> child = parent ? parent->Find(path) : Handle<Engine::Transform>();
    return child ? Handle<Engine::SceneObject>(child->Owner()) : Handle<Engine::SceneObject>();
}

template <class T>
Handle<T> ComponentAt(const Handle<Engine::Transform>& node, std::string_view path) {
    const Handle<Engine::SceneObject> child = ObjectAt(node, path);
    return child ? child->GetComponent<T>() : Handle<T>();
}

inline Handle<Engine::SpriteRenderer> SpriteAt(const Handle<Engine::Transform>& node, std::string_view path) {
    return ComponentAt<Engine::SpriteRenderer>(node, path);
}

}  // namespace Zorlo::TileParts
