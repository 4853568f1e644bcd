// The back stack, closing many windows at once, the two overlays and the logout's teardown.

#include <algorithm>

#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "framework/core/facades/XInterface.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

int32_t WindowMgr::GetLastWindow() const {
    return m_openIdStack.size() < 2 ? 0 : m_openIdStack[m_openIdStack.size() - 2];
}

void WindowMgr::GoBackLastWindow() {
    if (m_openIdStack.size() < 2) {
        OpenWindow(WindowConst::WINDOW_MAIN);
        const std::vector<int32_t> keep{WindowConst::WINDOW_MAIN};
        CloseAll(&keep, CloseFlag::Destroy);
        return;
    }
    // Its stack trim destroys the top.
    OpenWindow(GetLastWindow());
}

void WindowMgr::RemoveStackWindow(int32_t winId) {
    const auto topmost = std::ranges::find(m_openIdStack.rbegin(), m_openIdStack.rend(), winId);
    if (topmost != m_openIdStack.rend())
        m_openIdStack.erase(std::next(topmost).base());
}

void WindowMgr::DestroyFromStack(const WindowPtr& window, bool& wasActive) {
    wasActive = IsActive(*window);
    window->DoDestroyOnlyFromWindowMgr();
}

void WindowMgr::CheckLoopWindow(int32_t winId) {
    const auto first = std::ranges::find(m_openIdStack, winId);
    if (first == m_openIdStack.end())
        return;
    // The windows above it as the trim begins, top first. Their hooks may change the stack: one that is gone
    // meanwhile is skipped, and one that they open stays, so that windows which open each other as they
    // close cannot keep the trim going.
    const std::vector<int32_t> above(std::next(first), m_openIdStack.end());
    for (auto id = above.rbegin(); id != above.rend(); ++id) {
        const int32_t aboveId = *id;
        if (std::ranges::find(m_openIdStack, aboveId) == m_openIdStack.end())
            continue;
        // A stacked id in neither map is a window that is being destroyed, by a trim or a close that one of
        // its own hooks came from: that one counts it off, as it was when it began.
        bool isFound = false;
        bool wasActive = true;
        if (const WindowPtr* opened = m_dicWndOpened.Find(aboveId)) {
            const WindowPtr window = *opened;
            m_dicWndOpened.Remove(aboveId);
            isFound = true;
            DestroyFromStack(window, wasActive);
        }
        if (const WindowPtr* parked = m_dicHideWnd.Find(aboveId)) {
            const WindowPtr window = *parked;
            m_dicHideWnd.Remove(aboveId);
            isFound = true;
            DestroyFromStack(window, wasActive);
        }
        // A window trimmed from inside its own opening was never counted.
        const RowPtr row = TableRow(aboveId);
        if (isFound && wasActive && row && row->hidescene() != 0 && !IsUncounted(aboveId))
            SetCauseHideCount(m_causeHideCount - 1);
        if (const auto entry = std::ranges::find(m_openIdStack, aboveId); entry != m_openIdStack.end())
            m_openIdStack.erase(entry);
    }
}

void WindowMgr::CloseAll(const std::vector<int32_t>* excludeWinIds, CloseFlag closeFlag) {
    const std::vector<int32_t> ids = m_dicWndOpened.Keys();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        if (*id == WindowConst::WINDOW_CUSHION)
            continue;
        if (excludeWinIds && std::ranges::find(*excludeWinIds, *id) != excludeWinIds->end())
            continue;
        CloseWindow(*id, closeFlag);
    }
}

// Only while it shows: once closed it stays registered, and has to be able to show again.
void WindowMgr::ShowCushion() {
    if (IsWindowActive(WindowConst::WINDOW_CUSHION))
        return;
    OpenWindow(WindowConst::WINDOW_CUSHION, false);
}

void WindowMgr::CloseCushion() { CloseWindow(WindowConst::WINDOW_CUSHION, CloseFlag::DefaultHide); }

void WindowMgr::ShowDownloadCushion() { OpenWindow(WindowConst::WINDOW_DOWNLOAD_CUSHION); }

void WindowMgr::CloseDownloadCushion() {
    CloseWindow(WindowConst::WINDOW_DOWNLOAD_CUSHION, CloseFlag::DefaultHide);
}

void WindowMgr::ClearOnlyFromEngine() {
    if (XInterface::loginHistory() > 0 && XInterface::logoutReason() != LogoutReason::ChangeLanguage) {
        // The busy overlay and the parked windows stay for the next login.
        CloseAll(nullptr, CloseFlag::Destroy);
        return;
    }
    const std::vector<int32_t> opened = m_dicWndOpened.Keys();
    for (auto id = opened.rbegin(); id != opened.rend(); ++id)
        CloseWindow(*id, CloseFlag::Destroy);
    const std::vector<int32_t> parked = m_dicHideWnd.Keys();
    for (auto id = parked.rbegin(); id != parked.rend(); ++id)
        CloseWindow(*id, CloseFlag::Destroy);
}

}  // namespace Zorlo
