#include "ui/WindowBase.h"

#include <algorithm>

#include "engine/platform/Time.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "ui/ColdWindow.h"
#include "ui/WindowBehaviour.h"
#include "ui/WindowGuide.h"
#include "ui/WindowMgr.h"
#include "ui/WindowView.h"

namespace Zorlo {

namespace {

/// The view of the window class N is the class N followed by this.
constexpr std::string_view kViewSuffix = "View";

void ShowLast(Handle<Engine::SceneObject> go) {
    if (!go)
        return;
    Engine::Transform& node = go->GetTransform();
    if (const Handle<Engine::Transform> parent = node.Parent())
        node.SetSiblingIndex(parent->ChildCount());
    go->SetActive(true);
}

}  // namespace

void WindowBase::AddUiBase(std::shared_ptr<UIBase> uiBase) { m_uiBases.push_back(std::move(uiBase)); }

bool WindowBase::RemoveUiBase(const std::shared_ptr<UIBase>& uiBase) {
    const auto found = std::ranges::find(m_uiBases, uiBase);
    if (found == m_uiBases.end())
        return false;
    m_uiBases.erase(found);
    return true;
}

Handle<Engine::SceneObject> WindowBase::GetWindowSceneObject() const {
    return m_coldView ? m_coldView->sceneObject() : nullptr;
}

void WindowBase::DoInitWindow(Handle<Engine::SceneObject> go, const std::string& className, int32_t winId) {
    m_windowId = winId;
    // A hook that destroys the window ends its making.
    OnCreated(go, className);
    for (void (WindowBase::*hook)() :
         {&WindowBase::OnInitCtrlListeners, &WindowBase::OnInitEvents, &WindowBase::OnInitProtos}) {
        if (IsGone())
            return;
        (this->*hook)();
    }
}

void WindowBase::OnCreated(Handle<Engine::SceneObject> go, const std::string& windowClassName) {
    const std::string viewName = windowClassName + std::string(kViewSuffix);
    std::shared_ptr<WindowView> view = XInterface::HotfixMgr().CreateInstance<WindowView>(viewName);
    if (!view)
        throw NullError("window view not found ---> " + viewName);
    m_coldView = view;
    view->DoInit(go, shared_from_this(), true);
    if (const Handle<WindowBehaviour> behaviour = XBehaviour::Add<WindowBehaviour>(go))
        behaviour->SetMasterWindow(shared_from_this());
}

void WindowBase::DoParams(const std::any& openParam) {
    if (!IsGone())
        OnParams(openParam);
}

void WindowBase::DoVisible(bool bVisible) {
    if (!IsGone())
        OnVisible(bVisible);
}

// The scene object of a destroyed window turns inactive as the engine removes it: that is no hook's business.
void WindowBase::DoDisable() {
    if (!IsGone())
        OnDisable();
}

void WindowBase::DoEnable() {
    if (!IsGone())
        OnEnable();
}

void WindowBase::DoOpen() {
    if (IsGone())
        return;
    ShowLast(GetWindowSceneObject());
    m_bCalledOnClose = false;
    OnOpen();
}

void WindowBase::Tick(float& accumulator, float threshold, void (WindowBase::*hook)()) {
    if (accumulator < 0 || accumulator >= threshold) {
        accumulator = 0;
        (this->*hook)();
    } else {
        accumulator += Engine::Time::DeltaSeconds();
    }
}

// Each hook may destroy the window, and the ticks after it then do not run.
void WindowBase::DoUpdate() {
    if (m_enableUpdate && !IsGone())
        OnUpdate();
    if (m_enableSecondsUpdate_OneTenth && !IsGone())
        Tick(m_addupTimes_OnTenthSeconds, kOneTenthTickSeconds, &WindowBase::OnSecondsUpdate_OneTenth);
    if (m_enableSecondsUpdate && !IsGone())
        Tick(m_addupTimes_PerSeconds, kSecondTickSeconds, &WindowBase::OnSecondsUpdate);
}

void WindowBase::DeactivateView() {
    m_addupTimes_OnTenthSeconds = kTicksDue;
    m_addupTimes_PerSeconds = kTicksDue;
    if (const Handle<Engine::SceneObject> go = GetWindowSceneObject())
        go->SetActive(false);
}

void WindowBase::DoClose() {
    if (m_bDestroyed)
        return;
    DeactivateView();
    m_bCalledOnClose = true;
    OnClose();
}

void WindowBase::Hide() {
    if (IsGone())
        return;
    m_hideInLastScene = true;
    DeactivateView();
}

void WindowBase::Show() {
    if (!IsGone())
        ShowLast(GetWindowSceneObject());
}

void WindowBase::RunTeardownHook(void (WindowBase::*hook)(), std::string_view name) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        XLog::LogError("Window " + std::to_string(m_windowId) + " " + std::string(name) + " error, ", error);
    }
}

// A failing hook must not leave the window's handlers registered or its scene object on screen.
void WindowBase::DoDestroyOnlyFromWindowMgr() {
    // A hook that asks for the destruction again, while it runs, asks for nothing.
    if (m_bDestroyed || m_bDestroying)
        return;
    m_bDestroying = true;
    if (!m_bCalledOnClose) {
        m_bCalledOnClose = true;
        RunTeardownHook(&WindowBase::OnClose, "OnClose");
    }
    ClearEvents();
    ClearProtos();
    WindowGuide::TellClosed(m_windowId);

    if (const std::shared_ptr<WindowView> view = std::exchange(m_coldView, nullptr))
        view->DoDestroy();
    m_bDestroyed = true;
    for (const std::shared_ptr<UIBase>& uiBase : std::exchange(m_uiBases, {})) {
        if (uiBase)
            uiBase->DoDestroy();
    }
    RunTeardownHook(&WindowBase::OnDestroy, "OnDestroy");
}

void WindowBase::DoLateUpdate() {
    if (m_enableLateUpdate && !IsGone())
        OnLateUpdate();
}

void WindowBase::Destroy() {
    if (!IsGone())
        WindowMgr::instance().CloseWindow(shared_from_this(), CloseFlag::Destroy);
}

}  // namespace Zorlo
