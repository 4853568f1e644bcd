/// Searches by name in trees of scene objects.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Transform.h"

namespace Zorlo::XUtils {

/// The first match of a name or a relative path, tried at `root` and then below each child in turn.
Handle<Engine::Transform> FindChild(const Engine::Transform& root, std::string_view subnode);

/// Every descendant of that name, active or not, except those below another one that is found.
std::vector<Handle<Engine::Transform>> FindChildren(const Engine::Transform& root, std::string_view subnode);

}  // namespace Zorlo::XUtils
