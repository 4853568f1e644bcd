/// The baked light maps that the engine holds, which renderers name by their place in the list.
#pragma once

#include <vector>

#include "engine/base/Handle.h"

namespace Zorlo::Engine {

struct Texture;

std::vector<Handle<Texture>>& Lightmaps();

}  // namespace Zorlo::Engine
