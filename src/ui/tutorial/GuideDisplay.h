/// The client's answers to the tutorial's built-ins: the guide manager shows, the window manager opens and
/// closes, the scene is searched by name and the sound manager plays.
#pragma once

#include "script/builtins/LScriptHldGuideHooks.h"

namespace Zorlo {

class GuideDisplay final : public LScriptHldGuide::GuideHooks {
public:
    bool IsSceneObjectActive(std::string_view path) override;
    void ShowHand(std::string_view path, bool showMask) override;
    void ShowHandReset() override;
    void ShowHandWithObj(const std::shared_ptr<LScriptObject>& obj, bool showMask) override;
    void ShowHandInPos(const Float3& position, bool showMask) override;
    void CloseHand() override;
    void ShowCircle(std::string_view path, bool showMask, const Float3& offset) override;
    void CloseCircle() override;
    void ShowDialog(std::string_view headIcon, std::string_view name, std::string_view msg,
                    bool typewriter) override;
    void CloseDialog(bool maskActive) override;
    void SetUIVisible(std::string_view path, bool visible) override;
    void CloseMask() override;
    void CloseBg() override;
    void GuideMoveHand(const Float3& targetPos) override;
    void ShowImage(std::string_view imgName) override;
    void CloseImage() override;

    void OpenWindow(int32_t winId) override;
    void CloseWindow(int32_t winId) override;
    bool IsWindowOpen(int32_t winId) override;
    std::optional<Float3> FindSceneObjectPos(std::string_view name) override;
    void PlaySound(int32_t soundId, float delaySeconds) override;
};

}  // namespace Zorlo
