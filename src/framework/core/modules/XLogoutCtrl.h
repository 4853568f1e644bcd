/// Holds the login state and runs logouts, one at a time. Any thread may ask for one; everything that a
/// logout then does happens on the main thread.
#pragma once

#include <mutex>

#include "engine/scene/Component.h"
#include "framework/core/modules/LogoutReason.h"

namespace Zorlo {

/// What a logout does to the rest of the client, in this order. The application supplies it.
class ILogoutSteps {
public:
    virtual ~ILogoutSteps() = default;
    /// Keeps the last frame on screen for the time of the restart.
    virtual Task CaptureScreen() = 0;
    virtual void TearDown() = 0;
    /// One frame later.
    virtual void Restart() = 0;
    /// Takes the place of the three above when the application quits.
    virtual void Quit() = 0;
};

class XLogoutCtrl {
public:
    /// `component` runs the teardown, and is the one whose tasks a logout stops. Without it or without
    /// steps a logout is recorded and no more.
    void Init(Handle<Engine::Component> component) { m_component = component; }
    void SetSteps(std::unique_ptr<ILogoutSteps> steps) { m_steps = std::move(steps); }

    /// Ignored while a logout of the same or a higher reason is in progress.
    void DoLogout(LogoutReason reason);

    bool isLogin() const;
    /// True also counts a login.
    void SetIsLogin(bool isLogin);
    /// ApplicationQuit before the first logout.
    LogoutReason logoutReason() const;
    /// Logins since the last cold start or reload.
    int32_t loginHistory() const;
    void AddLogoutHistory();

private:
    /// Numbers the accepted logouts, so that one can tell that it has been replaced.
    using Ticket = uint64_t;

    bool TryBegin(LogoutReason reason);
    void LogoutAtMainThread();
    void CancelLastLogout();
    void LogoutGameImpl(LogoutReason reason, Ticket ticket);
    Task RealLogout(Ticket ticket);
    bool IsLatest(Ticket ticket) const;
    void Finish(Ticket ticket);

    // The main thread's.
    Handle<Engine::Component> m_component;
    std::unique_ptr<ILogoutSteps> m_steps;
    Ticket m_startedTicket = 0;

    mutable std::mutex m_lockObj;  ///< Guards all that follows.
    Ticket m_latestTicket = 0;
    bool m_isLogouting = false;
    bool m_isLogin = false;
    LogoutReason m_logoutReason = LogoutReason::ApplicationQuit;
    int32_t m_loginHistory = 0;
};

}  // namespace Zorlo
