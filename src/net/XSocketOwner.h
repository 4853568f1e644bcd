/// What a socket tells the session that owns it. Every call comes on the main thread, when the session lets
/// the socket apply what its network thread has queued (XSocketPipe::ApplyReports), or from a main-thread
/// call into the socket itself.
#pragma once

#include <cstdint>

#include "net/XNetStates.h"

namespace Zorlo {

class XSocketOwner {
public:
    virtual ~XSocketOwner() = default;

    virtual void OnChildStateChange(XSBaseState state) = 0;
    /// After every send that was handed to the socket, whether it could be started or not.
    virtual void OnSendMsg(bool succ, int32_t protoId) = 0;
    /// A decoded message of the current connection has been queued for dispatch.
    virtual void OnReceiveMsg() = 0;
    /// `count` such messages, each as OnReceiveMsg, while the owner accepts reports; answers how many it
    /// took.
    virtual uint32_t OnReceiveMsgs(uint32_t count) {
        uint32_t taken = 0;
        for (; taken < count && AcceptsReports(); ++taken)
            OnReceiveMsg();
        return taken;
    }
    /// False holds the rest of the queued reports back until a later ApplyReports: a state that an earlier
    /// report requested is not current yet.
    virtual bool AcceptsReports() const { return true; }
};

}  // namespace Zorlo
