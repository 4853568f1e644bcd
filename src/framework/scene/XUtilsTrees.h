/// Layers and children of trees of scene objects. The searches by name are in framework/core.
#pragma once

#include <cstdint>

#include "engine/base/Handle.h"

namespace Zorlo {

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace XUtils {

/// Puts every active object of the tree on `layer`, except, unless `bForce`, those on the scene-effect
/// layer; `obj` itself goes on it in any case.
void ChangeLayer(int32_t layer, Engine::SceneObject& obj, bool bForce);
/// The whole tree, active or not.
void SetEffectLayer(Engine::Transform& tf, int32_t layer);
/// Deactivates each direct child.
void HideAllChild(Engine::Transform& transParent);
/// Destroys every child at once.
void DestroyChildImmediate(Engine::Transform& transParent);
/// Destroys the children, the last first, at the frame's end. Nothing for none.
void ClearChild(Handle<Engine::SceneObject> go);

}  // namespace XUtils

}  // namespace Zorlo
