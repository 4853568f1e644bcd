/// The base of every window. The concrete windows of the hot-update layer override its On... hooks, which are
/// empty here but for OnCreated; the window manager drives it through IWindowBase. The handlers that a window
/// registers through its message-module base go with it.
///
/// The hooks run in this order: OnCreated, OnInitCtrlListeners, OnInitEvents, OnInitProtos when it is made;
/// OnParams and OnOpen at each opening; OnEnable and OnDisable as its scene object turns active and inactive;
/// OnUpdate and the two second ticks each frame while it is active; OnClose at a close; OnDestroy last.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "net/CmdModule.h"
#include "ui/IWindowBase.h"

namespace Zorlo {

class WindowView;

class WindowBase : public CmdModule, public IWindowBase, public std::enable_shared_from_this<WindowBase> {
public:
    /// The tick that is called a tenth of a second in its name fires every 0.96 s.
    static constexpr float kOneTenthTickSeconds = 0.96f;
    static constexpr float kSecondTickSeconds = 1.0f;
    /// What the tick accumulators hold while the window is closed or parked: the first frame after it shows
    /// again fires both.
    static constexpr float kTicksDue = -1.0f;

    // IWindowBase.

    int32_t windowId() const override { return m_windowId; }
    void AddUiBase(std::shared_ptr<UIBase> uiBase) override;
    bool RemoveUiBase(const std::shared_ptr<UIBase>& uiBase) override;
    void DoInitWindow(Handle<Engine::SceneObject> go, const std::string& className, int32_t winId) override;
    // Once the window is destroyed, none of these runs a hook: destroyed is final.

    void DoParams(const std::any& openParam) override;
    void DoOpen() override;
    void DoUpdate() override;
    void DoClose() override;
    void DoDestroyOnlyFromWindowMgr() override;
    void DoVisible(bool bVisible) override;
    void DoDisable() override;
    void DoEnable() override;
    void Show() override;
    void Hide() override;
    bool IsDestroyed() const override { return m_bDestroyed; }
    Handle<Engine::SceneObject> GetWindowSceneObject() const override;

    // Hooks.

    /// Makes the view, the class `windowClassName` followed by "View", and the component that relays the
    /// engine's notices. A window that overrides this takes over both.
    virtual void OnCreated(Handle<Engine::SceneObject> go, const std::string& windowClassName);
    virtual void OnInitCtrlListeners() {}
    virtual void OnInitEvents() {}
    virtual void OnInitProtos() {}
    virtual void OnParams(const std::any& /*openParam*/) {}
    virtual void OnOpen() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnVisible(bool /*bVisible*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnSecondsUpdate() {}
    virtual void OnSecondsUpdate_OneTenth() {}
    virtual void OnButtonClick(Handle<Engine::SceneObject> /*go*/) {}
    virtual void OnClose() {}
    virtual void OnDestroy() {}

    /// Runs OnLateUpdate while m_enableLateUpdate is set.
    void DoLateUpdate();
    /// Asks the window manager to destroy this window; nothing once it is destroyed or being destroyed, so
    /// that it never reaches another window that has taken its id since.
    void Destroy();

protected:
    std::shared_ptr<WindowView> m_coldView;  ///< Null once destroyed.
    bool m_enableUpdate = false;
    bool m_enableLateUpdate = false;
    bool m_enableSecondsUpdate = false;
    bool m_enableSecondsUpdate_OneTenth = false;
    bool m_hideInLastScene = false;  ///< Set by Hide.
    /// The view, first, and the widgets; the window owns them.
    std::vector<std::shared_ptr<UIBase>> m_uiBases;

private:
    /// Fires `hook` when the accumulator is due, else adds the frame's time.
    void Tick(float& accumulator, float threshold, void (WindowBase::*hook)());
    void DeactivateView();
    /// Logs what the hook throws, so that the destruction goes on.
    void RunTeardownHook(void (WindowBase::*hook)(), std::string_view name);

    /// Set as the destruction begins, before the teardown hooks run.
    bool IsGone() const { return m_bDestroyed || m_bDestroying; }

    bool m_bDestroyed = false;
    bool m_bDestroying = false;
    bool m_bCalledOnClose = false;          ///< For the current opening.
    float m_addupTimes_OnTenthSeconds = 0;  ///< Seconds.
    float m_addupTimes_PerSeconds = 0;      ///< Seconds.
    int32_t m_windowId = 0;
};

}  // namespace Zorlo
