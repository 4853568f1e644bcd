/*
 * Reports a lost game connection with a notice, without logging out.
 */
#include "net/XGameSession.h"

#include "net/NetWindowHooks.h"

namespace Zorlo {

void XGameSession::OnReconnTermination() { NetWindow::ShowNotice("网络连接失败，请检查网络"); }

}  // namespace Zorlo
