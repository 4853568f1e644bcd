#include "net/XSocket.h"

#include "net/NetworkMgr.h"

namespace Zorlo {

// Closed before it stops being an XSocket, so that the network thread does not call into what is left.
XSocket::~XSocket() { Destroy(); }

void XSocket::OnReceived(CmdNetMsg proto) { NetworkMgr::Instance().Enqueue(std::move(proto)); }

void XSocket::OnReceiveEnd(Action release) { NetworkMgr::Instance().EnqueueMark(std::move(release)); }

}  // namespace Zorlo
