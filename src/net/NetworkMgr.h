/// The one owner of the client's connections: a session per connection slot, and the queue of received
/// messages that the network thread fills and the main thread drains once a frame. Everything but the two
/// Enqueue calls is for the main thread.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "net/CmdNetMsg.h"
#include "net/XConnectType.h"
#include "net/XNetStates.h"

namespace Zorlo {

class XSession;
class IMessage;

class NetworkMgr {
public:
    using ConnectCallback = Delegate<void(bool)>;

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

    void Send(const IMessage& msg, XConnectType connectType);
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
    /// Any thread: `reached` runs on the main thread when the frame step's dispatch comes to it, after every
    /// message queued before it. A connection's break waits behind its last messages this way.
    void EnqueueMark(Action reached);

    void OnRun();
    void OnRunLater();
    void ClearOnlyFromEngine();

    /// The session in a slot, or null.
    XSession* Session(XConnectType connType) const;

private:
    struct Queue;

    bool m_bDestroyed = false;
    int32_t m_sessionCount = static_cast<int32_t>(XConnectType::SOCKET_SIZE);
    std::array<std::unique_ptr<XSession>, static_cast<size_t>(XConnectType::SOCKET_SIZE)> m_arrSession;
    std::unique_ptr<Queue> m_mainThreadProtos;
};

}  // namespace Zorlo
