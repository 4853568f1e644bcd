/// Copies of templates, and of any other scene object.
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

/// A deep copy with the original's name and local placement, below `parent` or else a root of the scene.
/// References within the tree lead into the copy; assets are shared. Components get their first notices when
/// the whole copy stands. Left out are parts whose name is cleared, and components that need constructor
/// arguments.
SceneObject& Instantiate(SceneObject& original, Handle<Transform> parent = nullptr);

}  // namespace Zorlo::Engine
