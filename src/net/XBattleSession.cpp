#include "net/XBattleSession.h"

#include "framework/core/facades/XInterface.h"
#include "net/NetWindowHooks.h"

namespace Zorlo {

namespace {

// Whatever the answer: the box has a single button.
void LogOutAfterWarning(WarningResult) { XInterface::LogoutGame(LogoutReason::ReconnTermination); }

}  // namespace

void XBattleSession::OnReconnComplete(bool connected) {
    CloseCushion();
    if (!connected)
        OnReconnTermination();
}

void XBattleSession::OnReconnTermination() {
    NetWindow::ShowWarning("网络连接失败，请检查网络", WarningType::OnlySure, Bind<&LogOutAfterWarning>());
}

}  // namespace Zorlo
