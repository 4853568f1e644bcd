#include "framework/scene/SceneBase.h"

#include "assets/ABMgr.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/ISceneOpenParam.h"

namespace Zorlo {

void SceneBase::DoInit(const ISceneOpenParam& param) {
    m_sceneType = param.sceneType();
    m_maxLoadSource = 0;
    m_maxConcurrentNum = XInterface::isLowMemoryDevice() ? kLowMemoryConcurrentNum : kMaxConcurrentNum;
    OnInitData();
    m_allResItemsAdded = true;
    OnInitEvent();
    OnInitProto();
    CheckResAsyncComplete();
}

void SceneBase::DoLeave() { OnDestroy(); }

// A new loader runs its first step here, so it is counted and holds its item before this returns.
void SceneBase::AddResItem(std::string path, Engine::ObjectType type) {
    if (path.empty())
        return;
    ++m_maxLoadSource;
    m_needLoadResources.push_back({std::move(path), type});
    if (m_concurrentNum < m_maxConcurrentNum)
        XInterface::StartTask(LoadResAsync(shared_from_this()));
}

void SceneBase::CheckResAsyncComplete() {
    if (m_needLoadResources.empty() && m_concurrentNum <= 1 && m_allResItemsAdded) {
        OnInstanceResource();
        m_allResItemsAdded = false;
    }
}

// The loaded asset is not read: the load puts it in the asset manager's store for the scene's lifetime.
// Items that other loaders have taken count as done while they still load.
Task SceneBase::LoadResAsync(std::shared_ptr<SceneBase> self) {
    SceneBase& scene = *self;
    ++scene.m_concurrentNum;
    while (!scene.m_needLoadResources.empty()) {
        const ResItem item = std::move(scene.m_needLoadResources.front());
        scene.m_needLoadResources.pop_front();
        co_yield ABMgr::instance().LoadAssetAsync(item.path, item.type, std::make_shared<TaskResult>(), {},
                                                  true);
        if (scene.m_maxLoadSource < 1) {
            XLog::LogError("nothing need load!");
            scene.SetProgress(1);
        } else {
            const auto queued = static_cast<float>(scene.m_needLoadResources.size());
            scene.SetProgress(1 - queued / static_cast<float>(scene.m_maxLoadSource));
        }
        scene.CheckResAsyncComplete();
    }
    --scene.m_concurrentNum;
}

}  // namespace Zorlo
