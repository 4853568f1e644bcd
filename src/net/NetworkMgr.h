/// The one owner of the client's connections: a session per connection slot, and the queue of received
/// messages that the network thread fills and the main thread empties once a frame. A frame dispatches what
/// was queued when it began, and while kDeepQueue records wait the connections read nothing more, so that a
/// server that floods them can neither hold a frame nor fill the memory. Everything but the Enqueue calls,
/// EnqueueRoom and HoldWhileDeep is for the main thread.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "net/CmdNetMsg.h"
#include "net/XConnectType.h"
#include "net/XNetStates.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo {

class XSession;
class IMessage;

class NetworkMgr {
public:
    using ConnectCallback = Delegate<void(bool)>;

    /// Records queued and not yet dispatched, at which the connections stop reading. A message body is at
    /// most 64 KB, so the queue holds at most 16 MB of them.
    static constexpr size_t kDeepQueue = 256;

    NetworkMgr();
    ~NetworkMgr();
    NetworkMgr(const NetworkMgr&) = delete;
    NetworkMgr& operator=(const NetworkMgr&) = delete;

    /// The process-wide manager, made at first use.
    static NetworkMgr& Instance();

    void ConnectToServer(const std::string& ipAddr, int32_t port, const std::string& path,
                         XConnectType connectType, ConnectCallback connCallBack);
    void CheckConnectToServer(const std::string& ip, int32_t port, XConnectType connectType,
                              ConnectCallback callback);
    bool IsAlive(XConnectType connType, const std::string& ip, int32_t port) const;

    /// Warns of a slot without a session; a session that is not connected, or a send that cannot be
    /// started, goes on to the relogin decision.
    void Send(const IMessage& msg, XConnectType connectType);
    void Send(const google::protobuf::Message& msg, XConnectType connectType);
    /// Throws CastError without a message.
    void Send(const AnyMessage& msg, XConnectType connectType);
    template <class T>
    void GenericSend(const T& data, XConnectType connectType) {
        Send(data, connectType);
    }

    void Close(XConnectType connType);
    void CloseTest(XConnectType connType);
    void SetChkNetwork(bool bChkNetwork);
    void CheckRelogin(XConnectType connType, BreakReason reason);
    void TryReconnect(XConnectType connType);
    void HandleNetworkSendUnAvailable(XConnectType connectType);
    void ConfirmAndSkipNormalConnect(XConnectType connectType);

    /// Any thread: a received message, dispatched in the next frame step.
    void Enqueue(CmdNetMsg cloner);
    /// Any thread: received messages, moved out, in their order and with no other thread's between them.
    void Enqueue(std::span<CmdNetMsg> cloners);
    /// Any thread: `reached` runs on the main thread when the frame step's dispatch comes to it, after every
    /// message queued before it. A connection's break waits behind its last messages this way.
    void EnqueueMark(Action reached);
    /// Any thread: how many records may still be queued before the queue is deep.
    size_t EnqueueRoom() const;
    /// Any thread: true while the queue is deep, and `resume` is then run, on the main thread, once a frame
    /// step has brought it below kDeepQueue (or the logout has emptied it). False, and `resume` is dropped,
    /// when there is room.
    bool HoldWhileDeep(Action resume);
    /// Any thread: the records waiting.
    size_t QueuedCount() const { return m_queued.load(std::memory_order_acquire); }

    /// The sessions' steps in slot order, then the records that were queued when it began, in their order.
    void OnRun();
    void OnRunLater();
    /// The logout's: closes every session and drops every queued record unseen.
    void ClearOnlyFromEngine();

    /// The session in a slot, or null. Throws std::out_of_range for SOCKET_SIZE.
    XSession* Session(XConnectType connType) const;

private:
    struct Queue;

    template <class Message>
    void SendThrough(const Message& msg, XConnectType connectType);
    std::unique_ptr<XSession>& Slot(XConnectType connType);
    const std::unique_ptr<XSession>& Slot(XConnectType connType) const;
    void DestroySession(XConnectType connType);
    /// Lets the held connections read again if there is room.
    void ResumeHeld();

    /// Set by a logout, so that a late Close finds nothing to do; cleared by the next connect.
    bool m_bDestroyed = false;
    std::array<std::unique_ptr<XSession>, static_cast<size_t>(XConnectType::SOCKET_SIZE)> m_arrSession;
    std::unique_ptr<Queue> m_mainThreadProtos;
    /// Counted before a record goes in, so that it is never below what the main thread can take.
    std::atomic<size_t> m_queued = 0;
    std::mutex m_heldLock;       ///< Guards m_held, and orders a hold against the check that resumes it.
    std::vector<Action> m_held;  ///< What makes each held connection read again.
    /// Destroyed sessions, freed at the end of the step that may still be inside one of them.
    std::vector<std::unique_ptr<XSession>> m_retired;
};

}  // namespace Zorlo
