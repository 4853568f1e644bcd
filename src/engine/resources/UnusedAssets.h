/// The search for loaded objects that nothing refers to any more.
#pragma once

#include <vector>

#include "engine/base/Handle.h"

namespace Zorlo::Engine {

/// The objects of those groups that no other object's fields lead to, directly or through further groups.
/// A group, the objects of one file, stays or goes as a whole.
std::vector<Handle<Object>> FindUnused(const std::vector<std::vector<Handle<Object>>>& groups);

}  // namespace Zorlo::Engine
