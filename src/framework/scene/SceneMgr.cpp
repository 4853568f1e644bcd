#include "framework/scene/SceneMgr.h"

#include <algorithm>

#include "assets/ABMgr.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/ISceneOpenParam.h"
#include "framework/scene/LoadingMgr.h"
#include "framework/scene/SceneBase.h"
#include "math/SaturatingCast.h"
#include "ui/ColdWindow.h"

namespace Zorlo {

namespace {

// The engine scene's load fills the first half of the scene step; the script's preparation then keeps the
// step just short of its end until the script is done.
constexpr float kSceneLoadShare = 50;
constexpr float kPreparingShare = 98;
constexpr float kLeastPreparing = 0.01f;
constexpr float kMostPreparing = 0.98f;

void ReportScene(float percent) {
    LoadingMgr::Displayed().SetProgress(ResId::Scene, SaturatingCast<int32_t>(percent));
}

}  // namespace

void SceneMgr::GoToScene(std::shared_ptr<ISceneOpenParam> param) {
    if (!param)
        throw NullError("A scene switch needs a request.");
    const SceneType sceneType = param->sceneType();
    if (sceneType == m_loadingType) {
        XLog::LogError("Load Same Scene again !!!" + EnumName(sceneType));
        return;
    }
    m_lastMapScene = m_rightType;
    m_loadingType = sceneType;
    if (param->isCloseAll())
        ColdWindow::CloseAll();
    if (m_sceneNow) {
        m_sceneNow->DoLeave();
        m_sceneNow = nullptr;
        m_rightType = SceneType::SCENE_NONE;
    }

    // What was done above stands, and the manager stays switching to this type.
    const std::string scriptName = ScriptName(*param);
    std::shared_ptr<SceneBase> script = MakeScript(scriptName);
    if (!script) {
        XLog::LogError("Scene load fail --- Scene Script not found " + scriptName + " , " +
                       EnumName(sceneType));
        return;
    }
    m_sceneNow = script;

    const bool isCushion = !XInterface::isLogin() || param->needQuickLogin();
    LoadingMgr::Displayed().Start(param->loadingGroupId(),
                                  isCushion ? LoadingStyle::Cushion : LoadingStyle::Background);
    XInterface::StartTask(LoadSceneTask(std::move(param), std::move(script)));
}

void SceneMgr::RegisterNativeScript(std::string className, NativeScript make) {
    m_nativeScripts.Set(std::move(className), std::move(make));
}

std::shared_ptr<SceneBase> SceneMgr::MakeScript(const std::string& scriptName) const {
    if (const NativeScript* make = m_nativeScripts.Find(scriptName))
        return (*make)();
    HotfixMgr& hotfix = XInterface::HotfixMgr();
    return hotfix.As<SceneBase>(hotfix.CreateInstance(scriptName, {}));
}

// The battle's and the world map's scripts are classes of the fixed layer, which the hot-update layer makes
// by their plain names.
std::string SceneMgr::ScriptName(const ISceneOpenParam& param) {
    switch (param.sceneType()) {
        case SceneType::SCENE_LOGIN: return std::string(kLoginSceneScript);
        case SceneType::SCENE_BATTLE:
        case SceneType::SCENE_WORLD_MAP: return param.sceneScript();
        default: return std::string(HotfixMgr::HotfixNameSpace) + param.sceneScript();
    }
}

// A later switch does not stop this one: it goes on with its own script and callback.
Task SceneMgr::LoadSceneTask(std::shared_ptr<ISceneOpenParam> param, std::shared_ptr<SceneBase> script) {
    co_yield ABMgr::instance().LoadSceneAsync(
        param->engineSceneName(), false, [](float progress) { ReportScene(progress * kSceneLoadShare); });
    script->DoInit(*param);
    while (script->progress() != 1) {
        co_yield Wait::NextFrame();
        const float preparing = std::clamp(script->progress() * 0.5f + 0.5f, kLeastPreparing, kMostPreparing);
        ReportScene(preparing * kPreparingShare);
    }
    if (param->callback())
        param->callback()();
    SceneMgr& manager = GUInterface::SceneMgr();
    manager.m_rightType = script->sceneType();
    manager.m_loadingType = SceneType::SCENE_NONE;
    LoadingMgr::Displayed().SetProgress(ResId::Scene, LoadingMgr::kFullPercent);
}

void SceneMgr::SetCurrentActive(bool active) {
    if (!m_sceneNow)
        return;
    if (active)
        m_sceneNow->Show();
    else
        m_sceneNow->Hide();
}

// Every logout comes here: the one that cuts a switch short leaves it neither running nor waiting for its
// loading window, even when the script's own OnLogout fails.
void SceneMgr::OnLogout() {
    const std::shared_ptr<SceneBase> scene = std::exchange(m_sceneNow, nullptr);
    m_loadingType = SceneType::SCENE_NONE;
    if (LoadingMgr* loading = LoadingMgr::FindDisplayed())
        loading->ClearOnlyFromEngine();
    if (scene)
        scene->OnLogout();
}

Zorlo::SceneMgr& GUInterface::SceneMgr() { return ProcessWide<Zorlo::SceneMgr>(); }

}  // namespace Zorlo
