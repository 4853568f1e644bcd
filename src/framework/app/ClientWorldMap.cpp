/*
 * Makes the world-map scene known to the scene manager and passes both steps of the frame on to
 * the map manager.
 */
#include "framework/app/ClientWorldMap.h"

#include "framework/scene/SceneMgr.h"
#include "worldmap/MapMgr.h"
#include "worldmap/SceneWorldMap.h"

namespace Zorlo {

namespace {

std::shared_ptr<SceneBase> MakeSceneWorldMap() { return std::make_shared<SceneWorldMap>(); }

}  // namespace

ClientWorldMap::ClientWorldMap() {
    // Only a factory is registered, so no map scene is built until one is asked for.
    GUInterface::SceneMgr().RegisterNativeScript(std::string(SceneWorldMap::kScriptName),
                                                 Bind<&MakeSceneWorldMap>());
}

void ClientWorldMap::OnRun() { MapMgr::instance().OnRun(); }

void ClientWorldMap::OnRunLater() { MapMgr::instance().OnRunLater(); }

}  // namespace Zorlo
