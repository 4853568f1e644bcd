/// Opens the game's windows by their id in the window table, and stacks, hides, restores and destroys them.
/// The concrete windows come from the hot-update layer by class name; the manager drives them through
/// IWindowBase only. It also builds, once, the interface root that every window lives under: three canvases,
/// the interface camera and a parent object per window layer.
///
/// A window id is in one of four states: absent; shown or closed (registered in m_dicWndOpened, its scene
/// object active or not); parked (in m_dicHideWnd, by a Restore close). Windows of the two main layers go
/// on a back stack when they are made, and opening one that is on it destroys every window above it.
///
/// The one instance lives for the whole process and keeps its windows across logouts, but for those that
/// the teardown destroys. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/modules/Singleton.h"
#include "ui/ColdWindow.h"

namespace Zorlo {

namespace Config {
class CfgWindowData;
}

class WindowMgr final : public Singleton<WindowMgr> {
public:
    using OpenCallback = ColdWindow::OpenCallback;
    using RowPtr = std::shared_ptr<const Config::CfgWindowData>;

    /// The objects of a screen capture are named with this, and the root that holds them is this one.
    static constexpr std::string_view SCREEN_CAPTURE_PREFIX = "__capture_";
    static constexpr std::string_view SCREEN_CAPTURE_ROOT_NAME = "__capture_root";

    WindowMgr() = default;

    /// Once per process.
    void Init();

    /// Opens, reopens or restores the window. The callback gets the window once it has opened, unless it was
    /// restored.
    void OpenWindow(int32_t winId, const std::any& openParam = {}, const OpenCallback& callback = {});
    /// True when a registered window was closed, parked or destroyed by this call.
    bool CloseWindow(int32_t winId, CloseFlag closeFlag);
    bool CloseWindow(const WindowPtr& win, CloseFlag closeFlag);
    /// Every registered window, newest first, but the busy overlay and those excluded. Parked windows stay.
    void CloseAll(const std::vector<int32_t>* excludeWinIds, CloseFlag closeFlag);
    /// The logout's teardown.
    void ClearOnlyFromEngine();

    // The back stack, whose last id is the top.

    /// The id below the top, or 0.
    int32_t GetLastWindow() const;
    void GoBackLastWindow();
    /// Takes out the topmost occurrence.
    void RemoveStackWindow(int32_t winId);
    /// Destroys every window above the first occurrence of the id.
    void CheckLoopWindow(int32_t winId);
    const std::vector<int32_t>& openIdStack() const { return m_openIdStack; }

    // Queries.

    /// The registered window, or null.
    WindowPtr FindWindow(int32_t winID) const;
    WindowPtr GetNowOpenWindow() const { return FindWindow(m_nowWindowId); }
    bool IsOpen(int32_t winID) const { return m_dicWndOpened.ContainsKey(winID); }
    /// Registered, and its scene object active.
    bool IsWindowActive(int32_t winID) const;

    // The busy overlay and the download overlay.

    /// Opens the busy overlay unless it shows already.
    void ShowCushion();
    void CloseCushion();
    void ShowDownloadCushion();
    void CloseDownloadCushion();

    /// How many shown windows hide the current scene. At 0 or below the scene shows again.
    int32_t causeHideCount() const { return m_causeHideCount; }
    void SetCauseHideCount(int32_t count);
    int32_t GetCauseHideCount() const { return m_causeHideCount; }
    /// Whether the world map lets the scroll wheel zoom.
    bool canScrollWheel() const { return m_canScrollWheel; }
    void SetCanScrollWheel(bool canScrollWheel) { m_canScrollWheel = canScrollWheel; }

    void OnLogout() override { m_canScrollWheel = true; }
    /// The manager and its windows outlive a logout.
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "WindowMgr"; }

    // The interface root.

    /// The screen that the interface is laid out for, in canvas units.
    Engine::Vector2 ReferenceResolution{1334, 750};

    /// Builds the root, the canvases, the event object and the camera, unless a live "UISystem" exists; then
    /// the outputs are left as they are.
    static void RebuildUIObject(Handle<Engine::SceneObject>& goUIRoot, Handle<Engine::Canvas>& staticCanvas,
                                Engine::Vector2 referenceResolution, Handle<Engine::Canvas>& dynaCanvas,
                                Handle<Engine::Camera>& uiCamera, Handle<Engine::Canvas>& mapCanvas);
    /// Builds "TypeRoot" and the layer parents, unless "TypeRoot" exists below the root.
    void InitWindowRoot();
    /// Logs a missing one and answers an empty handle.
    Handle<Engine::RectTransform> GetWindowParent(WindowType windowType) const;
    Handle<Engine::Canvas> GetStaticCanvas() const { return m_staticCanvas; }
    Handle<Engine::Canvas> GetDynaCanvas() const { return m_dynaCanvas; }
    Handle<Engine::Canvas> GetMapCanvas() const { return m_mapCanvas; }
    Handle<Engine::Camera> uiCamera() const { return m_uiCamera; }
    /// The static canvas sorts at `layer`.
    void SetCanvasOrderLayer(int32_t layer);

    // The screen capture that covers the client while it restarts, and the developer's button.

    /// Waits for the frame's end and shows its picture, with the waiting overlay, in the guide layer.
    Task Capture();
    /// Found anywhere in the scene, or made in the guide layer.
    Handle<Engine::SceneObject> FindCaptureRoot() const;
    void CloseCapture();
    /// Once: a button at the top edge that opens and closes the developer's command window.
    void InitGMBtn();

private:
    static Task CaptureTask();

    /// The built-in row of the warning window, or the table's row; null for neither.
    static RowPtr RowForOpen(int32_t winId);
    static RowPtr TableRow(int32_t winId);
    /// The row that closing goes by: the table's, or the built-in one of the warning window.
    static RowPtr RowForClose(int32_t winId);

    void CreateWindow(const RowPtr& row, int32_t winId, const std::any& openParam,
                      const OpenCallback& callback);
    Handle<Engine::SceneObject> InstantiateTemplate(const Config::CfgWindowData& row,
                                                    Engine::Transform& parent);
    /// Hands the opened window to the opener's callback. The callback is the caller's code, not the window's:
    /// when it raises, the failure is logged and the window, which did open, stays.
    static void CallOpened(const OpenCallback& callback, const WindowPtr& window,
                           const Config::CfgWindowData& row, int32_t winId);
    /// Registered as this very window, not destroyed and active: a window may close itself while it opens.
    bool StillShown(int32_t winId, const WindowPtr& window) const;
    /// The window is inside its opening hooks and not yet counted for hiding the scene.
    bool IsUncounted(int32_t winId) const;
    void Unregister(int32_t winId, const WindowPtr& window);

    void OnOpenWindowTrigger(const Config::CfgWindowData& cfgWindow, bool activeSelf);
    void DoCloseTrigger(const Config::CfgWindowData& cfgWindow, bool activeSelf);
    static bool IsActive(const IWindowBase& window);
    static void DestroyFromStack(const WindowPtr& window, bool& wasActive);

    XMap<int32_t, WindowPtr> m_dicWndOpened;
    XMap<int32_t, WindowPtr> m_dicHideWnd;
    std::vector<int32_t> m_openIdStack;
    /// Windows that are inside their opening hooks and have not been counted for hiding the scene.
    std::vector<int32_t> m_uncountedOpenings;
    int32_t m_nowWindowId = 0;
    int32_t m_causeHideCount = 0;
    bool m_canScrollWheel = true;
    bool m_bInited = false;
    bool m_isInitGMBtn = false;

    Handle<Engine::SceneObject> m_goUIRoot;
    Handle<Engine::Canvas> m_staticCanvas;
    Handle<Engine::Canvas> m_dynaCanvas;
    Handle<Engine::Canvas> m_mapCanvas;
    Handle<Engine::Camera> m_uiCamera;
    XMap<int32_t, Handle<Engine::RectTransform>> m_cacheWinParent;
};

}  // namespace Zorlo
