#include "framework/scene/SceneMgr.h"

#include "engine/base/ProcessWide.h"
#include "framework/scene/SceneBase.h"

namespace Zorlo {

void SceneMgr::SetCurrentActive(bool active) {
    if (!m_sceneNow)
        return;
    if (active)
        m_sceneNow->Show();
    else
        m_sceneNow->Hide();
}

void SceneMgr::OnLogout() {
    if (const std::shared_ptr<SceneBase> scene = std::exchange(m_sceneNow, nullptr))
        scene->OnLogout();
    m_loadingType = SceneType::SCENE_NONE;
}

Zorlo::SceneMgr& GUInterface::SceneMgr() { return ProcessWide<Zorlo::SceneMgr>(); }

}  // namespace Zorlo
