/// Searches among a transform's children by name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Transform.h"

namespace Zorlo::TransformE {

/// The first direct child of that name; with `recursive`, else the first match in each child's subtree in
/// turn. Empty when none matches.
Handle<Engine::Transform> Find(const Engine::Transform& transform, std::string_view name, bool recursive);
/// Every child whose name begins with `start`, each before its own subtree when `recursive`.
std::vector<Handle<Engine::Transform>> FindWithStart(const Engine::Transform& transform,
                                                     std::string_view start, bool recursive);

}  // namespace Zorlo::TransformE
