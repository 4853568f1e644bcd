/// Supervises the one socket of a connection slot. Every connect runs through two reconnect phases with the
/// busy overlay up (one attempt, then three), and gives up by answering the connect callback false. While the
/// player is logged in it sends heartbeats, watches their replies and the requests left unanswered, and a
/// broken link asks the framework to log out and in again; before login the session reconnects on its own.
///
/// Everything here runs on the main thread: the socket's reports are applied at the start of each step.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "framework/core/XFSMMgr.h"
#include "net/XConnectType.h"
#include "net/XNetStates.h"
#include "net/XSocket.h"
#include "net/XSocketOwner.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo {

namespace Proto {
class HeartBeatResp;
}

class IMessage;

class XSession : public XSocketOwner {
public:
    using ConnectCallback = Delegate<void(bool)>;

    // Times in ms of the frame clock.
    static constexpr int64_t m_hbSendInterval = 30000;
    static constexpr int64_t m_hbRecInterval = 60000;
    static constexpr int64_t m_rpcAlertTimeout = 30000;
    static constexpr int64_t m_rpcDisconnTimeout = 60000;
    static constexpr int32_t RETRY_CONNECT_CNT = 1;
    static constexpr int32_t CONNECT_TIME_OUT = 10000;
    static constexpr int32_t RETRY_CONNECT_CNT_SHOW = 3;
    static constexpr int32_t CONNECT_TIME_OUT_SHOW = 10000;

    explicit XSession(XConnectType connType);
    ~XSession() override;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    /// Throws std::invalid_argument for an address that is not numeric; the callback is kept all the same,
    /// and no state is requested. `path` is not used.
    void ConnectToServer(const std::string& ipAddr, int32_t port, const std::string& path,
                         ConnectCallback connectCallBack);

    /// Hooks for a finished reconnection; nothing in the session calls them.
    virtual void OnReconnComplete(bool connected);
    virtual void OnRun();
    virtual void OnRunLater();
    virtual void OnBreak(BreakReason reason);

    /// True when the message was handed to the socket, or refused there for being too long.
    bool Send(const IMessage& proto);
    bool Send(const google::protobuf::Message& proto);

    bool IsAlive() const { return suptState() == XSupState::ConnectSucc; }
    bool IsDeath() const;
    bool IsReconnecting() const;
    /// None until the first switch.
    XSupState suptState() const { return m_fsmMgr.GetRightStateID(); }
    XConnectType connectType() const { return m_connectType; }
    bool EqualsIPAddress(const std::string& ip, int32_t port) const {
        return m_socket.EqualsIPAddress(ip, port);
    }

    /// Heartbeats, request time-outs and reconnecting on its own.
    void SetChkNetwork(bool bChkNetwork) { m_bChkNetwork = bChkNetwork; }
    /// Logged in, logs out to log in anew; otherwise reconnects, unless already under way or dead, or
    /// checking is off and `bForce` is not set.
    void TryReconnect(bool bForce);
    /// Drops the connection without telling anyone; the loss shows at the next send or time-out.
    void ClosetTest() { m_socket.ClosetTest(); }
    void ConfirmAndSkipNormalConnect() {}
    /// Closes for good: later steps do nothing, and the connect callback is never answered.
    void Destroy();

    // The socket's reports.
    void OnChildStateChange(XSBaseState state) override;
    void OnSendMsg(bool succ, int32_t protoId) override;
    void OnReceiveMsg() override;
    /// Stamped once: what a message changes does not change whether the session accepts reports.
    uint32_t OnReceiveMsgs(uint32_t count) override;
    /// A state that is requested and not current yet has to be reached before the next report means anything.
    bool AcceptsReports() const override { return !m_fsmMgr.HasQueuedState(); }

    void OnReceiveHeatBeat(int32_t protoId, const std::shared_ptr<Proto::HeartBeatResp>& proto);

    void OnTestReload();
    void OnKickOut() { OnBreak(BreakReason::BE_KICK_OUT); }
    void ShowCushion();
    void CloseCushion();

private:
    void UpdateFsmState(XSupState state) { m_fsmMgr.GotoState(state); }
    void InitFsm();

    // Steps of the states.
    void OnConnStart();
    void OnConnRunning();
    void OnConnAlertStart();
    void OnConnAlertRunning();
    void OnConnAlertExit();
    void ResetHeartBeat();
    void OnWaitReconnectStart() { UpdateFsmState(XSupState::Reconnect); }
    void OnReconnectStart();
    void OnReconnectRunning();
    void OnReconnectShowStart();
    void OnReconnectShowRunning();
    void OnDeathStart() { OnSessionResult(false); }

    /// Logged in only: the heartbeat and its reply. False when the requests are not to be checked.
    bool CheckConnect();
    void SendHeatBeatCheck();
    bool ReceiveHeatBeatCheck();
    bool HasUnansweredSend() const;
    /// Starts the socket's connect procedure, unless the phase's attempts are used up.
    bool DoNativeConnect();
    /// The phase's interval since the last attempt has passed, and no attempt is under way.
    bool IsDueToConnect() const;
    void OnSessionResult(bool succ);
    bool HandlesHeartBeat() const { return m_connectType != XConnectType::SOCKET_LOGIN; }

    XSocket m_socket;
    XConnectType m_connectType;
    XFSMMgr<XSupState> m_fsmMgr;
    int64_t m_sendHBCheck = 0;        ///< Start of the current heartbeat period; 0 for none.
    int64_t m_recHBCheck = 0;         ///< Last reply handled since entering a connected state; 0 for none.
    int64_t m_latestRecMsgTime = 0;   ///< Last decoded message of the socket.
    int64_t m_latestSendMsgTime = 0;  ///< Earliest send that no message has answered yet.
    int32_t m_connectMaxCnt = 0;
    int32_t m_connectCurCnt = 0;
    int32_t m_connMaxTimeout = 0;  ///< Least time between two attempts that steps start.
    int64_t m_lastConnectTime = 0;
    Bytes m_hbBytes;
    bool m_bChkNetwork = true;
    ConnectCallback m_onConnectNormalTypeCallback;
    bool m_isDestroyed = false;
};

}  // namespace Zorlo
