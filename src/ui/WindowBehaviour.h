/// Sits on a window's scene object: it relays the engine's per-frame and activation notices to the window,
/// and builds the modal mask behind the window's content. Every relay does nothing without a window.
#pragma once

#include "engine/graphics/RendererVisibility.h"
#include "framework/core/facades/XBehaviour.h"
#include "ui/IWindowBase.h"

namespace Zorlo {

class WindowBehaviour final : public XBehaviour, public Engine::VisibilityReceiver {
public:
    /// The template of the shared modal mask: an image with a button over its area.
    static constexpr std::string_view kMaskTemplate = "CommonMask.template";
    /// The one value of EnableMaskClick that lets a click on the mask destroy the window.
    static constexpr int32_t kMaskClickCloses = 1;

    WindowPtr MasterWindow() const { return m_masterWindow.lock(); }
    void SetMasterWindow(const WindowPtr& window) { m_masterWindow = window; }

    /// Builds the mask, before this returns, when there is a window.
    void Init();

    /// A renderer of the object has come into a camera's view, or gone out of it.
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    static Task InitMask(Handle<WindowBehaviour> self);

    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::weak_ptr<IWindowBase> m_masterWindow;
};

}  // namespace Zorlo
