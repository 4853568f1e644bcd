/*
 * Registers the world map's component classes with the engine's resource types, each under a text
 * name.
 */
#include "worldmap/WorldMapTypes.h"

#include "engine/resources/ResourceTypes.h"
#include "worldmap/FixedHeightCamera.h"
#include "worldmap/FollowBuilding.h"
#include "worldmap/FollowSelection.h"
#include "worldmap/MapCamera.h"
#include "worldmap/Selection.h"
#include "worldmap/UVMoveTile.h"

namespace Zorlo {

void RegisterWorldMapTypes() {
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    types.AddType<FixedHeightCamera>("FixedHeightCamera");
    types.AddType<FollowBuilding>("FollowBuilding");
    types.AddType<FollowSelection>("FollowSelection");
    types.AddType<MapCamera>("MapCamera");
    // The class sits in the GameMap namespace, but its registered name is the bare word, and that
    // is what templates have to use.
    types.AddType<GameMap::Selection>("Selection");
    types.AddType<UVMoveTile>("UVMoveTile");
}

}  // namespace Zorlo
