/// A request to switch scenes, filled from the scene table by its type.
#pragma once

#include "framework/scene/ISceneOpenParam.h"

namespace Zorlo {

class GHolder;

class SceneOpenParam final : public ISceneOpenParam {
public:
    /// `holder` names a battle's scene once a stage is set; it may be null for any other scene, and must
    /// outlive the request. A type without a row is logged and leaves the names empty.
    SceneOpenParam(GHolder* holder, SceneType sceneType);

    const std::string& sceneName() const override { return m_sceneName; }
    void SetSceneName(std::string sceneName) { m_sceneName = std::move(sceneName); }
    const std::string& sceneScript() const override { return m_sceneScript; }
    void SetSceneScript(std::string sceneScript) { m_sceneScript = std::move(sceneScript); }
    SceneType sceneType() const override { return m_sceneType; }
    int32_t stageId() const override { return m_stageId; }
    /// A stage of the stage table takes its engine scene from the holder's current layout. Throws
    /// NullError for such a stage without a holder.
    void SetStageId(int32_t stageId) override;
    const std::string& engineSceneName() const override { return m_engineSceneName; }
    void SetEngineSceneName(std::string engineSceneName) { m_engineSceneName = std::move(engineSceneName); }
    bool isCloseAll() const override { return m_isCloseAll; }
    void SetIsCloseAll(bool isCloseAll) { m_isCloseAll = isCloseAll; }
    bool needQuickLogin() const override { return m_needQuickLogin; }
    void SetNeedQuickLogin(bool needQuickLogin) override { m_needQuickLogin = needQuickLogin; }
    const Action& callback() const override { return m_callback; }
    void SetCallback(Action callback) override { m_callback = std::move(callback); }
    LoadingGroupId loadingGroupId() const override { return m_loadingGroupId; }
    void SetLoadingGroupId(LoadingGroupId loadingGroupId) override { m_loadingGroupId = loadingGroupId; }

private:
    GHolder* m_holder;
    SceneType m_sceneType;
    std::string m_sceneName;
    std::string m_engineSceneName;
    std::string m_sceneScript;
    bool m_needQuickLogin = false;  ///< Only chooses the loading window's style.
    Action m_callback;
    bool m_isCloseAll = true;
    LoadingGroupId m_loadingGroupId = LoadingGroupId::SceneOnly;
    int32_t m_stageId = 0;
};

}  // namespace Zorlo
