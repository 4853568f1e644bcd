/// Shows one engine scene at a time. A switch leaves the current scene, makes the new scene's script by
/// class name through the hot-update layer, opens the loading window, loads the engine scene and waits
/// until the script has prepared its own resources.
///
/// The one instance lives for the whole process; main thread only.
#pragma once

#include <memory>
#include <string>

#include "battle/flow/SceneType.h"
#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/modules/XModule.h"

namespace Zorlo {

class ISceneOpenParam;
class SceneBase;

class SceneMgr final : public XModule {
public:
    /// The class of the login scene's script; that of any other scene comes from its request.
    static constexpr std::string_view kLoginSceneScript = "ZHotfix.SceneLogin";

    /// Makes a scene script of the fixed layer.
    using NativeScript = Delegate<std::shared_ptr<SceneBase>()>;

    /// Starts a switch. A request for the type that is being switched to is logged and refused.
    void GoToScene(std::shared_ptr<ISceneOpenParam> param);
    /// Scripts of that class name are the fixed layer's own, made without the hot-update layer.
    void RegisterNativeScript(std::string className, NativeScript make);

    /// The type of the scene last switched to completely; SCENE_NONE from the moment a scene is left until
    /// the next one is done.
    SceneType rightType() const { return m_rightType; }
    void SetRightType(SceneType rightType) { m_rightType = rightType; }
    /// What rightType was when the latest accepted switch began.
    SceneType GetLastMapScene() const { return m_lastMapScene; }

    /// Shows (true) or hides the current scene through its script; nothing without one.
    void SetCurrentActive(bool active);

    /// Forgets the current script after its OnLogout, and ends a switch that is running.
    void OnLogout() override;
    /// Stays listed for the whole process, so that every logout reaches it.
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "SceneMgr"; }

private:
    static Task LoadSceneTask(std::shared_ptr<ISceneOpenParam> param, std::shared_ptr<SceneBase> script);
    static std::string ScriptName(const ISceneOpenParam& param);
    /// Null, with the reason logged, when no layer has the class.
    std::shared_ptr<SceneBase> MakeScript(const std::string& scriptName) const;

    SceneType m_loadingType = SceneType::SCENE_NONE;  ///< The type being switched to; NONE when idle.
    SceneType m_lastMapScene = SceneType::SCENE_WORLD_MAP;
    std::shared_ptr<SceneBase> m_sceneNow;
    SceneType m_rightType = SceneType::SCENE_LOGIN;
    XMap<std::string, NativeScript> m_nativeScripts;
};

namespace GUInterface {
/// The process's one, made at first use.
Zorlo::SceneMgr& SceneMgr();
}  // namespace GUInterface

}  // namespace Zorlo
