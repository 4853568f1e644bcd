#include "worldmap/MapComponents.h"

#include "engine/resources/ResourceTypes.h"
#include "worldmap/FogCtrl.h"
#include "worldmap/StandardWorldGL.h"

namespace Zorlo {

void RegisterMapComponents() {
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    types.AddType<FogCtrl>("FogCtrl");
    types.AddType<StandardWorldGL>("StandardWorldGL");
}

}  // namespace Zorlo
