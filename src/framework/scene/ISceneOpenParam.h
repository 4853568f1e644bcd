/// A scene switch as the scene manager sees it.
#pragma once

#include <string>

#include "battle/flow/SceneType.h"
#include "engine/base/Delegate.h"
#include "framework/scene/LoadingTypes.h"

namespace Zorlo {

// The names, the script, the scene type and the close-all flag can only be read through this
// interface. The stage, the quick login, the callback and the loading group can also be set.
class ISceneOpenParam {
public:
    virtual ~ISceneOpenParam() = default;

    // Returned by reference, so an implementation has to keep the string itself and not build it
    // in the call.
    virtual const std::string& sceneName() const = 0;
    virtual const std::string& sceneScript() const = 0;
    virtual SceneType sceneType() const = 0;
    virtual int32_t stageId() const = 0;
    virtual void SetStageId(int32_t stageId) = 0;
    virtual const std::string& engineSceneName() const = 0;
    virtual bool isCloseAll() const = 0;
    virtual bool needQuickLogin() const = 0;
    virtual void SetNeedQuickLogin(bool needQuickLogin) = 0;
    /// Runs once the new scene is done.
    virtual const Action& callback() const = 0;
    virtual void SetCallback(Action callback) = 0;
    virtual LoadingGroupId loadingGroupId() const = 0;
    virtual void SetLoadingGroupId(LoadingGroupId loadingGroupId) = 0;
};

}  // namespace Zorlo
