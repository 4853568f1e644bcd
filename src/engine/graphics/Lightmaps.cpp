/*
 * Hands out by reference the one list that ProcessWide holds, so callers change the list itself.
 */
#include "engine/graphics/Lightmaps.h"

#include "engine/base/ProcessWide.h"
#include "engine/graphics/Texture.h"

namespace Zorlo::Engine {

namespace {

struct LightmapList {
    std::vector<Handle<Texture>> lightmaps;
};

}  // namespace

std::vector<Handle<Texture>>& Lightmaps() { return ProcessWide<LightmapList>().lightmaps; }

}  // namespace Zorlo::Engine
