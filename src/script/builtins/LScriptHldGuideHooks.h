/// What the tutorial's built-ins ask of the interface above the battle: the guide display, the windows, the
/// scene and the sounds. The client installs its own; the one that is there from the start, which the
/// server build keeps, shows nothing, finds nothing and has no window open.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "math/FloatVectors.h"

namespace Zorlo {
class LScriptObject;
}

namespace Zorlo::LScriptHldGuide {

/// Positions are in the engine's metres.
class GuideHooks {
public:
    virtual ~GuideHooks() = default;

    static GuideHooks& Current();
    /// Null puts back the one that does nothing.
    static void Install(std::shared_ptr<GuideHooks> hooks);

    // The guide display.

    /// Whether the scene object at that path is active, in the guide display's judgement.
    virtual bool IsSceneObjectActive(std::string_view /*path*/) { return false; }
    virtual void ShowHand(std::string_view /*path*/, bool /*showMask*/) {}
    virtual void ShowHandReset() {}
    virtual void ShowHandWithObj(const std::shared_ptr<LScriptObject>& /*obj*/, bool /*showMask*/) {}
    virtual void ShowHandInPos(const Float3& /*position*/, bool /*showMask*/) {}
    virtual void CloseHand() {}
    virtual void ShowCircle(std::string_view /*path*/, bool /*showMask*/, const Float3& /*offset*/) {}
    virtual void CloseCircle() {}
    virtual void ShowDialog(std::string_view /*headIcon*/, std::string_view /*name*/,
                            std::string_view /*msg*/, bool /*typewriter*/) {}
    virtual void CloseDialog(bool /*maskActive*/) {}
    virtual void SetUIVisible(std::string_view /*path*/, bool /*visible*/) {}
    virtual void CloseMask() {}
    virtual void CloseBg() {}
    virtual void GuideMoveHand(const Float3& /*targetPos*/) {}
    virtual void ShowImage(std::string_view /*imgName*/) {}
    virtual void CloseImage() {}

    // Windows, the scene and sounds.

    virtual void OpenWindow(int32_t /*winId*/) {}
    /// Destroys it.
    virtual void CloseWindow(int32_t /*winId*/) {}
    virtual bool IsWindowOpen(int32_t /*winId*/) { return false; }
    /// The world position of the first scene object of that name; none when there is no such object.
    virtual std::optional<Float3> FindSceneObjectPos(std::string_view /*name*/) { return std::nullopt; }
    /// Plays the sound once, not over itself.
    virtual void PlaySound(int32_t /*soundId*/, float /*delaySeconds*/) {}
};

}  // namespace Zorlo::LScriptHldGuide
