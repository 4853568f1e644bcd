/// Shows the tutorial's guidance through the guide window of the hot-update layer: the pointing hand and
/// the operation images. The window decides how they look; the other operations are there for the tutorial
/// scripts, and do nothing.
#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/modules/Singleton.h"

namespace Zorlo {

class GuideMgr final : public Singleton<GuideMgr> {
public:
    static constexpr int32_t kGuideWindow = 3000;

    void OnLogout() override {}
    void OnBackstage() override {}
    std::string ToString() const override { return "GuideMgr"; }

    /// Opens the guide window with a GuideHandData that points at the element at `strPath`.
    void ShowHand(std::string_view strPath, bool bShowMask);
    /// Opens the guide window with a GuideImageData.
    void ShowImage(std::string_view imgName);

    void ShowHandReset() {}
    void ShowHandWithObj(Handle<Engine::SceneObject> /*object*/, bool /*bShowMask*/) {}
    void ShowHandWithGo(Handle<Engine::SceneObject> /*object*/, std::string_view /*strPath*/,
                        bool /*bShowMask*/) {}
    void ShowHandInPos(const Engine::Vector3& /*position*/, bool /*bShowMask*/) {}
    void CloseHand() {}
    void ShowCircle(std::string_view /*strPath*/, bool /*bShowMask*/, const Engine::Vector3& /*offset*/) {}
    void CloseCircle() {}
    void ShowDialog(std::string_view /*headIcon*/, std::string_view /*strName*/, std::string_view /*strMsg*/,
                    bool /*bTypeWritting*/) {}
    void CloseDialog(bool /*bMaskActive*/) {}
    void CloseImage() {}
    void SetUIVisible(std::string_view /*uiPath*/, bool /*bVisible*/) {}
    void CloseMask() {}
    void CloseBg() {}
    void GuideMoveHand(const Engine::Vector3& /*targetPos*/) {}
    bool IsSceneObjectActive(std::string_view /*path*/) const { return false; }
    /// Always none.
    Handle<Engine::SceneObject> FindObject(std::string_view /*path*/) const { return {}; }
};

}  // namespace Zorlo
