/// The one running scene: its roots, the search by name, and the end of objects.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Handle.h"

namespace Zorlo::Engine {

class SceneObject;

/// Destroys the object at the end of the frame in which the delay of game time is over. A scene object takes
/// its components and children with it. Does nothing for an object that is already gone.
void Destroy(Handle<Object> object, float delaySeconds = 0);

namespace Scene {

const std::string& Name();

/// The objects without a parent, oldest first.
std::vector<Handle<SceneObject>> Roots();

/// An active object of that name, or at the end of a path of names such as "Canvas/Title".
Handle<SceneObject> Find(std::string_view path);

/// Lets an object outlast Replace, whenever it is a root.
void KeepAlive(SceneObject& object);

/// Destroys, at once, every root that is not kept alive, and gives the emptied scene a new name.
void Replace(std::string name);

namespace Detail {
void AddRoot(SceneObject& object);
void RemoveRoot(SceneObject& object);
}  // namespace Detail

}  // namespace Scene

}  // namespace Zorlo::Engine
