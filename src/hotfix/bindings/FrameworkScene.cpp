/*
 * Registers scene switching, loading progress, audio switches and baked lighting with a Lua state,
 * so that scripts can drive them. To change scene, a script makes a SceneOpenParam with New, fills
 * in its properties and hands it to GoToScene together with the manager from Instance. Small
 * adapter functions stand between the binder and the C++ classes where an argument is fixed, a
 * field is read, or a manager is looked up on behalf of the script.
 */
#include "engine/scene/Transform.h"
#include "framework/scene/LoadingMgr.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneBase.h"
#include "framework/scene/SceneLightMapMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

// Both lookups return a reference, so a script works on the very manager that GUInterface hands
// out.
SceneMgr& TheSceneMgr() { return GUInterface::SceneMgr(); }
MusicMgr& TheMusicMgr() { return GUInterface::MusicMgr(); }

/// A switch to a scene of the hot-update layer, which names no battle holder.
std::shared_ptr<SceneOpenParam> NewOpenParam(SceneType sceneType) {
    return std::make_shared<SceneOpenParam>(nullptr, sceneType);
}
void GoToScene(SceneMgr& manager, std::shared_ptr<SceneOpenParam> param) {
    // The pointer arrives by value, so the move empties just this parameter.
    manager.GoToScene(std::move(param));
}

/// A resource of any asset type, which the load keeps for the scene.
void AddResItem(SceneBase& scene, std::string path) {
    // The asset type is settled here, which leaves the script just a path to give.
    scene.AddResItem(std::move(path), Engine::ObjectType::Of<Engine::Object>());
}

// The properties' setters are functions of their own, so that an error names the property.
void SetNeedQuickLogin(SceneOpenParam& param, bool needQuickLogin) {
    param.SetNeedQuickLogin(needQuickLogin);
}
void SetCallback(SceneOpenParam& param, Action callback) { param.SetCallback(std::move(callback)); }
void SetLoadingGroupId(SceneOpenParam& param, LoadingGroupId group) { param.SetLoadingGroupId(group); }
void SetSceneName(SceneOpenParam& param, std::string name) { param.SetSceneName(std::move(name)); }
void SetSceneScript(SceneOpenParam& param, std::string name) { param.SetSceneScript(std::move(name)); }
void SetEngineSceneName(SceneOpenParam& param, std::string name) {
    param.SetEngineSceneName(std::move(name));
}

// LoadingValue's fields are read through functions and bound without setters, so a script can look
// at them but not write them.
int32_t TotalProgressOf(const LoadingValue& value) { return value.totalProgress; }
LoadingStyle StyleOf(const LoadingValue& value) { return value.style; }

void SetLoadingProgress(ResId resId, int32_t progress) {
    // Displayed() is asked again at every call, so the progress goes to the manager it names at
    // that moment; scripts hold no LoadingMgr that could go stale.
    LoadingMgr::Displayed().SetProgress(resId, progress);
}

void CopyLightMaps(const Engine::Transform& source, const Engine::Transform& target) {
    SceneLightMapMgr::LeftLight2Right(source, target);
}

}  // namespace

// The quoted names are what scripts look up: a C++ function can be renamed freely while its string
// stays, but a changed string breaks the scripts that use it.
void BindFrameworkScene(lua_State* L) {
    using HotBind::ClassBinder;
    // These enums are the argument and property types of the classes below, such as SceneType for
    // New and ResId for SetProgress.
    HotBind::BindEnum<SceneType>(L, "SceneType");
    HotBind::BindEnum<LoadingGroupId>(L, "LoadingGroupId");
    HotBind::BindEnum<LoadingStyle>(L, "LoadingStyle");
    HotBind::BindEnum<ResId>(L, "ResId");
    // AddResItem is a free function, so it is bound as a static and takes the scene as its first
    // argument.
    ClassBinder<SceneBase>(L, "SceneBase")
        .Method<&SceneBase::GetProgress>("GetProgress")
        .Method<&SceneBase::SetProgress>("SetProgress")
        .Method<&SceneBase::CheckResAsyncComplete>("CheckResAsyncComplete")
        .Static<&AddResItem>("AddResItem");
    // A property given one function is read-only: sceneType is fixed by New, while the others can
    // be set until the script passes the object on and beyond.
    ClassBinder<SceneOpenParam>(L, "SceneOpenParam")
        .Static<&NewOpenParam>("New")
        .Property<&SceneOpenParam::sceneType>("sceneType")
        .Property<&SceneOpenParam::sceneName, &SetSceneName>("sceneName")
        .Property<&SceneOpenParam::sceneScript, &SetSceneScript>("sceneScript")
        .Property<&SceneOpenParam::engineSceneName, &SetEngineSceneName>("engineSceneName")
        .Property<&SceneOpenParam::stageId, &SceneOpenParam::SetStageId>("stageId")
        .Property<&SceneOpenParam::isCloseAll, &SceneOpenParam::SetIsCloseAll>("isCloseAll")
        .Property<&SceneOpenParam::needQuickLogin, &SetNeedQuickLogin>("needQuickLogin")
        .Property<&SceneOpenParam::callback, &SetCallback>("callback")
        .Property<&SceneOpenParam::loadingGroupId, &SetLoadingGroupId>("loadingGroupId");
    // GoToScene is static too, with the manager as its first argument and the parameter object as
    // its second.
    ClassBinder<SceneMgr>(L, "SceneMgr")
        .Static<&TheSceneMgr>("Instance")
        .Static<&GoToScene>("GoToScene")
        .Property<&SceneMgr::rightType, &SceneMgr::SetRightType>("rightType")
        .Method<&SceneMgr::GetLastMapScene>("GetLastMapScene");
    // No constructor is bound, so these values have to come from C++.
    ClassBinder<LoadingValue>(L, "LoadingValue")
        .Property<&TotalProgressOf>("totalProgress")
        .Property<&StyleOf>("style");
    ClassBinder<LoadingMgr>(L, "LoadingMgr").Static<&SetLoadingProgress>("SetProgress");
    // The switches are the settings screen's.
    ClassBinder<MusicMgr>(L, "MusicMgr")
        .Static<&TheMusicMgr>("Instance")
        .Method<&MusicMgr::SetMusic>("SetMusic")
        .Method<&MusicMgr::SetSound>("SetSound")
        .Method<&MusicMgr::SetAudioValue>("SetAudioValue")
        .Method<&MusicMgr::GetAudioValue>("GetAudioValue")
        .Static<&MusicMgr::CanPlayBackSound>("CanPlayBackSound")
        .Static<&MusicMgr::CanPlaySoundEffect>("CanPlaySoundEffect");
    // Baked lighting for copies of templates: the layer makes the manager, reads the file and applies it.
    ClassBinder<SceneLightMapMgr>(L, "SceneLightMapMgr")
        .Constructor<>()
        .Method<&SceneLightMapMgr::Read>("Read")
        .Method<&SceneLightMapMgr::InitFor>("InitFor")
        .Method<&SceneLightMapMgr::SetLightMapData>("SetLightMapData")
        .Method<&SceneLightMapMgr::Clear>("Clear")
        .Static<&CopyLightMaps>("LeftLight2Right");
}

}  // namespace Zorlo::Bindings
