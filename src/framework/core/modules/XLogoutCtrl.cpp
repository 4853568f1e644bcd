#include "framework/core/modules/XLogoutCtrl.h"

#include "engine/base/ScopeExit.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {

void XLogoutCtrl::DoLogout(LogoutReason reason) {
    if (!TryBegin(reason))
        return;
    if (XInterface::IsMainThread())
        LogoutAtMainThread();
    else
        XInterface::CallActionAtMainThread(Bind<&XLogoutCtrl::LogoutAtMainThread>(*this));
}

bool XLogoutCtrl::TryBegin(LogoutReason reason) {
    const std::scoped_lock lock(m_lockObj);
    if (m_isLogouting && reason <= m_logoutReason)
        return false;
    ++m_latestTicket;
    m_isLogouting = true;
    m_isLogin = false;
    m_logoutReason = reason;
    if (reason == LogoutReason::ApplicationQuit || reason == LogoutReason::ReloadGame)
        m_loginHistory = 0;
    return true;
}

// Always takes up the latest request, so the hand-off of one that was overtaken finds nothing to do.
void XLogoutCtrl::LogoutAtMainThread() {
    std::unique_lock lock(m_lockObj);
    const Ticket ticket = m_latestTicket;
    const LogoutReason reason = m_logoutReason;
    lock.unlock();

    if (std::exchange(m_startedTicket, ticket) != ticket)
        LogoutGameImpl(reason, ticket);
}

void XLogoutCtrl::LogoutGameImpl(LogoutReason reason, Ticket ticket) {
    if (!m_component || !m_steps)
        return;
    CancelLastLogout();
    // A quit never finishes, so every later request is ignored while the process ends.
    if (reason == LogoutReason::ApplicationQuit)
        m_steps->Quit();
    else
        m_component->StartTask(RealLogout(ticket));
}

// Loads, downloads and fades end here along with an earlier teardown.
void XLogoutCtrl::CancelLastLogout() { m_component->StopAllTasks(); }

// Another thread cannot stop this task, so after each wait it asks whether it has been replaced.
Task XLogoutCtrl::RealLogout(Ticket ticket) {
    const ScopeExit finish([this, ticket] { Finish(ticket); });
    co_yield m_steps->CaptureScreen();
    if (!IsLatest(ticket))
        co_return;
    m_steps->TearDown();
    co_yield Wait::NextFrame();
    if (IsLatest(ticket))
        m_steps->Restart();
}

bool XLogoutCtrl::IsLatest(Ticket ticket) const {
    const std::scoped_lock lock(m_lockObj);
    return ticket == m_latestTicket;
}

void XLogoutCtrl::Finish(Ticket ticket) {
    const std::scoped_lock lock(m_lockObj);
    if (ticket == m_latestTicket)
        m_isLogouting = false;
}

bool XLogoutCtrl::isLogin() const {
    const std::scoped_lock lock(m_lockObj);
    return m_isLogin;
}

void XLogoutCtrl::SetIsLogin(bool isLogin) {
    const std::scoped_lock lock(m_lockObj);
    m_isLogin = isLogin;
    if (isLogin)
        ++m_loginHistory;
}

LogoutReason XLogoutCtrl::logoutReason() const {
    const std::scoped_lock lock(m_lockObj);
    return m_logoutReason;
}

int32_t XLogoutCtrl::loginHistory() const {
    const std::scoped_lock lock(m_lockObj);
    return m_loginHistory;
}

void XLogoutCtrl::AddLogoutHistory() {
    const std::scoped_lock lock(m_lockObj);
    ++m_loginHistory;
}

}  // namespace Zorlo
