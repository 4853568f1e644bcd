#include "net/XSocket.h"

#include "engine/base/ProcessWide.h"
#include "net/NetworkMgr.h"

namespace Zorlo {

// Closed before it stops being an XSocket, so that the network thread does not call into what is left.
XSocket::~XSocket() { Destroy(); }

// The manager owns every session and so every socket; while it is being torn down it is no longer to be
// found, and what arrives then has nowhere to go. Asking for it outright would make a second one. A
// delivery that found it just before may still be under way: the manager closes its sessions' sockets,
// which waits for that delivery, before its queue ends.

void XSocket::OnReceived(std::span<CmdNetMsg> protos) {
    if (NetworkMgr* const manager = ExistingProcessWide<NetworkMgr>())
        manager->Enqueue(protos);
}

void XSocket::OnReceiveEnd(Action release) {
    if (NetworkMgr* const manager = ExistingProcessWide<NetworkMgr>())
        manager->EnqueueMark(std::move(release));
}

size_t XSocket::ReceiveRoom() {
    const NetworkMgr* const manager = ExistingProcessWide<NetworkMgr>();
    return manager ? manager->EnqueueRoom() : 0;
}

bool XSocket::HoldReceiving(Action resume) {
    NetworkMgr* const manager = ExistingProcessWide<NetworkMgr>();
    return !manager || manager->HoldWhileDeep(std::move(resume));
}

}  // namespace Zorlo
