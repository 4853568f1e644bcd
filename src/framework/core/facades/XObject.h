/// How the client destroys engine objects, and keeps some alive across scene loads and logouts.
#pragma once

#include "engine/base/Handle.h"

namespace Zorlo {

namespace Engine {
class SceneObject;
}

namespace XObject {

/// Also true from the moment Destroy is called, though the engine removes the object only later.
inline bool IsDestroyed(Handle<Engine::Object> obj) { return !obj || !obj->HasName(); }

/// At the end of the frame in which the delay is over. Both do nothing for a destroyed object.
void Destroy(Handle<Engine::Object> obj, float delaySeconds = 0);
void DestroyImmediate(Handle<Engine::Object> obj);

void DontDestroyOnLoad(Engine::SceneObject& go);
/// A logout destroys the object again; a scene load still spares it.
void RemoveDontDestroyOnLoadObj(Handle<Engine::SceneObject> go);
bool IsDontDestroyOnLoad(Handle<Engine::Object> obj);

}  // namespace XObject

}  // namespace Zorlo
