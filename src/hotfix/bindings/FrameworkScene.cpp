#include "framework/scene/LoadingMgr.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneBase.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

SceneMgr& TheSceneMgr() { return GUInterface::SceneMgr(); }
MusicMgr& TheMusicMgr() { return GUInterface::MusicMgr(); }

/// A switch to a scene of the hot-update layer, which names no battle holder.
std::shared_ptr<SceneOpenParam> NewOpenParam(SceneType sceneType) {
    return std::make_shared<SceneOpenParam>(nullptr, sceneType);
}
void GoToScene(SceneMgr& manager, std::shared_ptr<SceneOpenParam> param) {
    manager.GoToScene(std::move(param));
}

int32_t TotalProgressOf(const LoadingValue& value) { return value.totalProgress; }
LoadingStyle StyleOf(const LoadingValue& value) { return value.style; }

void SetLoadingProgress(ResId resId, int32_t progress) {
    LoadingMgr::Displayed().SetProgress(resId, progress);
}

}  // namespace

void BindFrameworkScene(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::EnumBinder::Of<SceneType>(L, "SceneType")
        .Value("SCENE_NONE", SceneType::SCENE_NONE)
        .Value("SCENE_LOGIN", SceneType::SCENE_LOGIN)
        .Value("SCENE_BATTLE", SceneType::SCENE_BATTLE)
        .Value("SCENE_WORLD_MAP", SceneType::SCENE_WORLD_MAP)
        .Value("SCENE_SUMMON", SceneType::SCENE_SUMMON);
    HotBind::EnumBinder::Of<LoadingGroupId>(L, "LoadingGroupId")
        .Value("SceneOnly", LoadingGroupId::SceneOnly)
        .Value("LoginAndLoadScene", LoadingGroupId::LoginAndLoadScene)
        .Value("WorldMap", LoadingGroupId::WorldMap)
        .Value("Battle", LoadingGroupId::Battle);
    HotBind::EnumBinder::Of<LoadingStyle>(L, "LoadingStyle")
        .Value("Background", LoadingStyle::Background)
        .Value("Cushion", LoadingStyle::Cushion);
    HotBind::EnumBinder::Of<ResId>(L, "ResId")
        .Value("LoginServer", ResId::LoginServer)
        .Value("MainUI", ResId::MainUI)
        .Value("Scene", ResId::Scene)
        .Value("Armys", ResId::Armys);
    ClassBinder<SceneBase>(L, "SceneBase")
        .Method<&SceneBase::GetProgress>("GetProgress")
        .Method<&SceneBase::SetProgress>("SetProgress")
        .Method<&SceneBase::CheckResAsyncComplete>("CheckResAsyncComplete");
    ClassBinder<SceneOpenParam>(L, "SceneOpenParam")
        .Static<&NewOpenParam>("New")
        .Method<&SceneOpenParam::SetNeedQuickLogin>("SetNeedQuickLogin")
        .Method<&SceneOpenParam::SetCallback>("SetCallback")
        .Method<&SceneOpenParam::SetLoadingGroupId>("SetLoadingGroupId");
    ClassBinder<SceneMgr>(L, "SceneMgr")
        .Static<&TheSceneMgr>("Instance")
        .Static<&GoToScene>("GoToScene")
        .Method<&SceneMgr::rightType>("rightType");
    ClassBinder<LoadingValue>(L, "LoadingValue")
        .Property<&TotalProgressOf>("totalProgress")
        .Property<&StyleOf>("style");
    ClassBinder<LoadingMgr>(L, "LoadingMgr").Static<&SetLoadingProgress>("SetProgress");
    ClassBinder<MusicMgr>(L, "MusicMgr").Static<&TheMusicMgr>("Instance").Method<&MusicMgr::Play>("Play");
}

}  // namespace Zorlo::Bindings
