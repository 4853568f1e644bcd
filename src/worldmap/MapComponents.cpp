/*
 * Ties name strings to component classes in the engine's ResourceTypes registry. The strings are
 * what scene and template data refer to, so a class can be renamed freely while its string has to
 * keep matching that data.
 */
#include "worldmap/MapComponents.h"

#include "engine/resources/ResourceTypes.h"
#include "worldmap/FixedHeightCamera.h"
#include "worldmap/FogCtrl.h"
#include "worldmap/FollowBuilding.h"
#include "worldmap/FollowSelection.h"
#include "worldmap/MapCamera.h"
#include "worldmap/Selection.h"
#include "worldmap/StandardWorldGL.h"
#include "worldmap/UVMoveTile.h"

namespace Zorlo {

void RegisterMapComponents() {
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    types.AddType<FixedHeightCamera>("FixedHeightCamera");
    types.AddType<FogCtrl>("FogCtrl");
    types.AddType<FollowBuilding>("FollowBuilding");
    types.AddType<FollowSelection>("FollowSelection");
    types.AddType<MapCamera>("MapCamera");
    // Registered without the GameMap namespace that the class itself lives in.
    types.AddType<GameMap::Selection>("Selection");
    types.AddType<StandardWorldGL>("StandardWorldGL");
    types.AddType<UVMoveTile>("UVMoveTile");
}

}  // namespace Zorlo
