/*
 * Tells the player how a reconnect ended, closing the cushion first when it failed.
 */
#include "net/XLoginSession.h"

#include "net/NetWindowHooks.h"

namespace Zorlo {

void XLoginSession::OnReconnComplete(bool connected) {
    if (connected) {
        NetWindow::ShowNotice("重连成功");
        return;
    }
    CloseCushion();
    NetWindow::ShowNotice("连接失败，请检查网络");
}

}  // namespace Zorlo
