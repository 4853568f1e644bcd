#include "ui/WindowMgr.h"

#include <algorithm>

#include "assets/ABMgr.h"
#include "battle/units/attributes/LObjectConst.h"
#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "engine/resources/Instantiate.h"
#include "framework/core/facades/GUInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/scene/MusicMgr.h"
#include "framework/scene/SceneMgr.h"
#include "ui/RectLayout.h"
#include "ui/WindowBase.h"
#include "ui/WindowBehaviour.h"
#include "ui/WindowGuide.h"

namespace Zorlo {

namespace {

/// The warning window opens whatever the table holds.
const WindowMgr::RowPtr& BuiltInWarningRow() {
    static const WindowMgr::RowPtr row = [] {
        auto made = std::make_shared<Config::CfgWindowData>();
        made->set_id(WindowConst::WINDOW_WARNING);
        made->set_windowtype(static_cast<int32_t>(WindowType::WARNING));
        made->set_templatename("WndWarning");
        made->set_classname("WndWarning");
        return made;
    }();
    return row;
}

/// Marks a window that is inside its opening hooks and not yet counted for hiding the scene, from its
/// construction to End or its destruction, unless it is told not to mark.
class UncountedOpening {
public:
    UncountedOpening(std::vector<int32_t>& openings, int32_t winId, bool mark = true)
        : m_openings(openings), m_winId(winId), m_isMarked(mark) {
        if (m_isMarked)
            m_openings.push_back(m_winId);
    }
    UncountedOpening(const UncountedOpening&) = delete;
    UncountedOpening& operator=(const UncountedOpening&) = delete;
    ~UncountedOpening() { End(); }

    /// Takes out this mark alone: a window opened again inside its own opening has a mark of its own.
    void End() {
        if (!m_isMarked)
            return;
        if (const auto mark = std::ranges::find(m_openings.rbegin(), m_openings.rend(), m_winId);
            mark != m_openings.rend())
            m_openings.erase(std::next(mark).base());
        m_isMarked = false;
    }

private:
    std::vector<int32_t>& m_openings;
    int32_t m_winId;
    bool m_isMarked;
};

bool IsStacked(int32_t windowType) {
    return windowType == static_cast<int32_t>(WindowType::MAINWINDOW1) ||
           windowType == static_cast<int32_t>(WindowType::MAINWINDOW2);
}

}  // namespace

WindowMgr::RowPtr WindowMgr::TableRow(int32_t winId) {
    return Config::PBData::WindowDataDic().TryGetValue(winId);
}

WindowMgr::RowPtr WindowMgr::RowForOpen(int32_t winId) {
    return winId == WindowConst::WINDOW_WARNING ? BuiltInWarningRow() : TableRow(winId);
}

// The warning window could open without a row, so it has to be able to close without one too.
WindowMgr::RowPtr WindowMgr::RowForClose(int32_t winId) {
    RowPtr row = TableRow(winId);
    return !row && winId == WindowConst::WINDOW_WARNING ? BuiltInWarningRow() : row;
}

bool WindowMgr::IsActive(const IWindowBase& window) {
    const Handle<Engine::SceneObject> go = window.GetWindowSceneObject();
    return go && go->IsActiveSelf();
}

WindowPtr WindowMgr::FindWindow(int32_t winID) const {
    const WindowPtr* window = m_dicWndOpened.Find(winID);
    return window ? *window : nullptr;
}

bool WindowMgr::IsWindowActive(int32_t winID) const {
    const WindowPtr window = FindWindow(winID);
    return window && IsActive(*window);
}

void WindowMgr::OpenWindow(int32_t winId, const std::any& openParam, const OpenCallback& callback) {
    if (m_cacheWinParent.IsEmpty()) {
        XLog::LogError("WindowMgr.OpenWindow CacheWinParent.Count == 0");
        return;
    }
    const RowPtr row = RowForOpen(winId);
    if (!row) {
        XLog::LogError("WindowID not exist:" + std::to_string(winId));
        return;
    }
    CheckLoopWindow(winId);
    m_nowWindowId = winId;

    if (const WindowPtr* parked = m_dicHideWnd.Find(winId)) {
        const WindowPtr window = *parked;
        const bool activeSelf = IsActive(*window);
        window->Show();
        OnOpenWindowTrigger(*row, activeSelf);
        m_dicWndOpened.Set(winId, window);
        return;
    }

    if (const WindowPtr opened = FindWindow(winId); opened && !opened->IsDestroyed()) {
        const bool activeSelf = IsActive(*opened);
        UncountedOpening uncounted(m_uncountedOpenings, winId, !activeSelf);
        // A window that destroys itself in a hook goes no further.
        opened->DoParams(openParam);
        if (opened->IsDestroyed())
            return;
        opened->DoOpen();
        if (opened->IsDestroyed())
            return;
        CallOpened(callback, opened, *row, winId);
        // A window that closed itself while it opened has had its close notification already.
        if (StillShown(winId, opened))
            OnOpenWindowTrigger(*row, activeSelf);
        return;
    }

    CreateWindow(row, winId, openParam, callback);
}

Handle<Engine::SceneObject> WindowMgr::InstantiateTemplate(const Config::CfgWindowData& row,
                                                           Engine::Transform& parent) {
    ABMgr& assets = ABMgr::instance();
    std::string path = GUInterface::GetCacheTemplate(row.templatename());
    Handle<Engine::SceneObject> original = assets.LoadAsset<Engine::SceneObject>(path);
    if (!original) {
        path = row.templatename();
        original = assets.LoadAsset<Engine::SceneObject>(path);
    }
    if (!original)
        throw NullError("The template of window " + std::to_string(row.id()) + " cannot be loaded: " + path);

    Engine::SceneObject& instance = Engine::Instantiate(*original, parent);
    assets.RequireAsset(path, instance);
    Engine::Transform& node = instance.GetTransform();
    node.SetLocalPosition(Engine::Vector3(0));
    node.SetLocalScale(Engine::Vector3(1));
    node.SetSiblingIndex(parent.ChildCount());
    instance.SetLayer(LObjectConst::LAYER_UI);
    RectLayout::Stretch(node);
    return instance;
}

void WindowMgr::CreateWindow(const RowPtr& row, int32_t winId, const std::any& openParam,
                             const OpenCallback& callback) {
    const Handle<Engine::RectTransform> parent = GetWindowParent(static_cast<WindowType>(row->windowtype()));
    if (!parent)
        return;
    const Handle<Engine::SceneObject> instance = InstantiateTemplate(*row, *parent);
    const std::string& className = row->classname();

    WindowPtr window;
    bool registered = false;
    bool counted = false;
    UncountedOpening uncounted(m_uncountedOpenings, winId);
    try {
        std::shared_ptr<WindowBase> created;
        try {
            created = XInterface::HotfixMgr().CreateInstance<WindowBase>(className);
        } catch (const HotClassMissing&) {
        }
        if (!created) {
            XLog::LogError("window Script not found ---> " + className);
            XObject::Destroy(instance);
            return;
        }
        window = created;

        m_dicWndOpened.Set(winId, window);
        if (IsStacked(row->windowtype()))
            m_openIdStack.push_back(winId);
        registered = true;

        // A window that destroys itself in one of its hooks has been unregistered, told closed and torn
        // down already; it is asked nothing more.
        window->DoInitWindow(instance, className, winId);
        if (window->IsDestroyed()) {
            XObject::Destroy(instance);
            return;
        }
        if (instance) {
            if (const Handle<WindowBehaviour> behaviour = instance->GetComponent<WindowBehaviour>())
                behaviour->Init();
        }
        window->DoParams(openParam);
        if (window->IsDestroyed())
            return;
        window->DoOpen();
        if (window->IsDestroyed())
            return;
        CallOpened(callback, window, *row, winId);
        // A window that closed itself while it opened is gone already: it neither counts nor sounds.
        if (!StillShown(winId, window))
            return;
        uncounted.End();
        OnOpenWindowTrigger(*row, false);
        counted = row->hidescene() != 0;
        GUInterface::MusicMgr().Play(row->opensound(), 0, true);
    } catch (const std::exception& error) {
        XLog::LogError("OpenWindow " + className + " winId:" + std::to_string(winId) + " " + error.what());
        XObject::Destroy(instance);
        // A window that failed to open is not left registered, stacked or hiding the scene.
        if (registered)
            Unregister(winId, window);
        if (counted)
            SetCauseHideCount(m_causeHideCount - 1);
    }
}

void WindowMgr::CallOpened(const OpenCallback& callback, const WindowPtr& window,
                           const Config::CfgWindowData& row, int32_t winId) {
    if (!callback)
        return;
    try {
        callback(window);
    } catch (const std::exception& error) {
        XLog::LogError("OpenWindow " + row.classname() + " winId:" + std::to_string(winId) + " " +
                       error.what());
    }
}

bool WindowMgr::StillShown(int32_t winId, const WindowPtr& window) const {
    const WindowPtr* registered = m_dicWndOpened.Find(winId);
    return registered && *registered == window && !window->IsDestroyed() && IsActive(*window);
}

bool WindowMgr::IsUncounted(int32_t winId) const {
    return std::ranges::find(m_uncountedOpenings, winId) != m_uncountedOpenings.end();
}

void WindowMgr::Unregister(int32_t winId, const WindowPtr& window) {
    if (const WindowPtr* registered = m_dicWndOpened.Find(winId); registered && *registered == window) {
        m_dicWndOpened.Remove(winId);
        RemoveStackWindow(winId);
    }
}

// Only the window that its id stands for: one destroyed or dropped since may share the id with a new one.
bool WindowMgr::CloseWindow(const WindowPtr& win, CloseFlag closeFlag) {
    if (!win || win->IsDestroyed())
        return false;
    const int32_t winId = win->windowId();
    const WindowPtr* registered = m_dicWndOpened.Find(winId);
    const WindowPtr* parked = m_dicHideWnd.Find(winId);
    if ((!registered || *registered != win) && (!parked || *parked != win))
        return false;
    return CloseWindow(winId, closeFlag);
}

bool WindowMgr::CloseWindow(int32_t winId, CloseFlag closeFlag) {
    const RowPtr row = RowForClose(winId);
    if (!row)
        return false;
    const WindowPtr* registered = m_dicWndOpened.Find(winId);
    if (!registered) {
        if (const WindowPtr* parked = m_dicHideWnd.Find(winId);
            parked && ColdWindow::Contains(closeFlag, CloseFlag::Destroy)) {
            const WindowPtr window = *parked;
            m_dicHideWnd.Remove(winId);
            RemoveStackWindow(winId);
            window->DoDestroyOnlyFromWindowMgr();
        }
        return false;
    }
    const WindowPtr window = *registered;
    const bool activeSelf = IsActive(*window);

    if (ColdWindow::Contains(closeFlag, CloseFlag::Restore)) {
        if (m_dicHideWnd.ContainsKey(winId))
            return false;
        m_dicHideWnd.Set(winId, window);
        window->Hide();
        m_dicWndOpened.Remove(winId);
    } else if (ColdWindow::Contains(closeFlag, CloseFlag::Destroy)) {
        // Forgotten first, so that a window that asks to be destroyed again from its own hooks is not.
        m_dicWndOpened.Remove(winId);
        RemoveStackWindow(winId);
        m_dicHideWnd.Remove(winId);
        window->DoDestroyOnlyFromWindowMgr();
        GUInterface::MusicMgr().Play(row->closesound(), 0, true);
    } else {
        window->DoClose();
        m_dicHideWnd.Remove(winId);
    }
    DoCloseTrigger(*row, activeSelf);
    return true;
}

void WindowMgr::OnOpenWindowTrigger(const Config::CfgWindowData& cfgWindow, bool activeSelf) {
    WindowGuide::TellOpened(cfgWindow.id());
    if (cfgWindow.hidescene() != 0 && !activeSelf) {
        GUInterface::SceneMgr().SetCurrentActive(false);
        m_causeHideCount += 1;
    }
    m_dicHideWnd.Remove(cfgWindow.id());
}

void WindowMgr::DoCloseTrigger(const Config::CfgWindowData& cfgWindow, bool activeSelf) {
    if (cfgWindow.hidescene() != 0 && activeSelf && !IsUncounted(cfgWindow.id()))
        SetCauseHideCount(m_causeHideCount - 1);
    WindowGuide::TellClosed(cfgWindow.id());
}

void WindowMgr::SetCauseHideCount(int32_t count) {
    m_causeHideCount = count;
    if (m_causeHideCount <= 0)
        GUInterface::SceneMgr().SetCurrentActive(true);
}

}  // namespace Zorlo
