/*
 * Supervises one connection: a state machine turns the socket's reports and the time that answers
 * take into connecting, alerting, retrying and giving up. OnRun and OnRunLater drive it, and both
 * apply the reports before they step the machine. A first connect takes the same path as a
 * reconnect: Reconnect makes a limited number of attempts, Reconnect_Show makes more under its own
 * limits, and TimeoutAndDeath follows when those are spent. Once connected, the send and receive
 * times choose between ConnectSucc, ConnectAlert and a break, which OnBreak turns into a logout, a
 * reconnect or, after a kick-out, death.
 */
#include "net/XSession.h"

#include "engine/platform/Time.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/proto/AnyMessage.h"
#include "math/SaturatingCast.h"
#include "net/NetWindowHooks.h"
#include "net/NetworkMgr.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"

namespace Zorlo {

namespace {

int64_t Now() { return XInterface::RuntimeMS(); }

/// The engine's length of this frame, in whole ms.
int64_t FrameMS() { return SaturatingCast<int32_t>(Engine::Time::DeltaSeconds() * 1000.0f); }

}  // namespace

// The heartbeat request is serialized once, here; SendHeatBeatCheck sends these same bytes each
// time.
XSession::XSession(XConnectType connType)
    : m_socket(connType, *this), m_connectType(connType), m_hbBytes(SerializeProto(Proto::HeartBeatReq())) {
    if (HandlesHeartBeat())
        XProto::Register<Proto::HeartBeatResp>(Bind<&XSession::OnReceiveHeatBeat>(*this), m_connectType);
    InitFsm();
    UpdateFsmState(XSupState::None);
}

XSession::~XSession() {
    if (!m_isDestroyed)
        Destroy();
}

void XSession::InitFsm() {
    using enum XSupState;
    m_fsmMgr.AddState(None, nullptr);
    m_fsmMgr.AddState(ConnectSucc, Bind<&XSession::OnConnStart>(*this), Bind<&XSession::OnConnRunning>(*this),
                      Bind<&XSession::ResetHeartBeat>(*this));
    m_fsmMgr.AddState(ConnectAlert, Bind<&XSession::OnConnAlertStart>(*this),
                      Bind<&XSession::OnConnAlertRunning>(*this), Bind<&XSession::OnConnAlertExit>(*this));
    m_fsmMgr.AddState(WaitReconnect, Bind<&XSession::OnWaitReconnectStart>(*this));
    m_fsmMgr.AddState(Reconnect, Bind<&XSession::OnReconnectStart>(*this),
                      Bind<&XSession::OnReconnectRunning>(*this));
    m_fsmMgr.AddState(Reconnect_Show, Bind<&XSession::OnReconnectShowStart>(*this),
                      Bind<&XSession::OnReconnectShowRunning>(*this));
    m_fsmMgr.AddState(Death, Bind<&XSession::OnDeathStart>(*this));
    m_fsmMgr.AddState(TimeoutAndDeath, Bind<&XSession::OnDeathStart>(*this));
}

void XSession::ConnectToServer(const std::string& ipAddr, int32_t port, const std::string&,
                               ConnectCallback connectCallBack) {
    m_onConnectNormalTypeCallback = std::move(connectCallBack);
    m_socket.InitClient(ipAddr, port);
    // Entering the state only sets the limits and shows the cushion. The first attempt is made by
    // a later step, when IsDueToConnect allows it.
    UpdateFsmState(XSupState::Reconnect);
}

void XSession::OnReconnComplete(bool) { NetWindow::ShowNotice("重连成功"); }

// The reports first: each step then sees what the network thread has learnt since the last one.
void XSession::OnRun() {
    m_socket.ApplyReports();
    m_fsmMgr.OnRun();
}

void XSession::OnRunLater() {
    m_socket.ApplyReports();
    m_fsmMgr.OnRun();
}

void XSession::OnBreak(BreakReason reason) {
    // A kick-out goes past TryReconnect, so it neither logs out there nor starts new attempts.
    if (reason == BreakReason::BE_KICK_OUT)
        UpdateFsmState(XSupState::TimeoutAndDeath);
    else
        TryReconnect(false);
}

// A message too long for a frame also answers true, although nothing is sent: false means only
// that the send was not started.
bool XSession::Send(const IMessage& proto) { return m_socket.SendMessage(proto) != SendOutcome::NotStarted; }

bool XSession::Send(const google::protobuf::Message& proto) {
    const int32_t protoId = XProto::GetProtoId(MessageClass{proto.GetDescriptor()->full_name()});
    return m_socket.SendFrame(protoId, SerializeProto(proto)) != SendOutcome::NotStarted;
}

bool XSession::IsDeath() const {
    const XSupState state = suptState();
    return state == XSupState::Death || state == XSupState::TimeoutAndDeath;
}

bool XSession::IsReconnecting() const {
    const XSupState state = suptState();
    return state == XSupState::WaitReconnect || state == XSupState::Reconnect ||
           state == XSupState::Reconnect_Show;
}

// While isLogin holds, even a forced call ends in a logout and never reaches the state change
// below. Otherwise bForce skips the conditions that keep a second break from restarting a
// reconnect under way or reviving a dead session.
void XSession::TryReconnect(bool bForce) {
    if (XInterface::isLogin()) {
        XInterface::LogoutGame(LogoutReason::TryReconnect);
        return;
    }
    if (bForce || (!IsReconnecting() && !IsDeath() && m_bChkNetwork))
        UpdateFsmState(XSupState::WaitReconnect);
}

void XSession::Destroy() {
    // Tells the destructor that the work is done, so that an explicit Destroy is not repeated.
    m_isDestroyed = true;
    if (HandlesHeartBeat())
        XProto::Unregister<Proto::HeartBeatResp>(Bind<&XSession::OnReceiveHeatBeat>(*this), m_connectType);
    m_socket.Destroy();
    m_fsmMgr.Destroy();
    m_onConnectNormalTypeCallback = nullptr;
}

void XSession::OnChildStateChange(XSBaseState state) {
    switch (state) {
        case XSBaseState::ConnectSucc: UpdateFsmState(XSupState::ConnectSucc); break;
        case XSBaseState::ConnectFail:
            // During a reconnect, a failed attempt is followed at once by the next while any are
            // left; the spacing in IsDueToConnect applies only to attempts made by the running
            // states.
            if (!IsReconnecting())
                TryReconnect(false);
            else if (!DoNativeConnect() && m_fsmMgr.GetLeftStateId() == XSupState::Reconnect_Show)
                UpdateFsmState(XSupState::TimeoutAndDeath);
            break;
        case XSBaseState::None:
        case XSBaseState::Connecting: break;
    }
}

// The earliest unanswered send stays the one that counts: a later send, a heartbeat above all, would
// otherwise keep a server that answers nothing from ever timing out.
void XSession::OnSendMsg(bool succ, int32_t) {
    // With the last message received at 900, sends at 1000 and 1500 leave the time at 1000. After
    // a message at 1600, a send at 1700 sets it to 1700.
    if (!HasUnansweredSend())
        m_latestSendMsgTime = Now();
    if (!succ)
        OnBreak(BreakReason::SEND_MSG_FAILED);
}

void XSession::OnReceiveMsg() { m_latestRecMsgTime = Now(); }

uint32_t XSession::OnReceiveMsgs(uint32_t count) {
    // An empty batch must not move the receive time, or it would pass for an answer to a waiting
    // send.
    if (count == 0 || !AcceptsReports())
        return 0;
    OnReceiveMsg();
    return count;
}

void XSession::OnReceiveHeatBeat(int32_t, const std::shared_ptr<Proto::HeartBeatResp>& proto) {
    // The first reply arms the timeout in ReceiveHeatBeatCheck, which passes while this time is 0.
    m_recHBCheck = Now();
    XInterface::GameEngine().UpdateServerTime(proto->serversec());
}

void XSession::OnTestReload() {
    NetworkMgr::Instance().CloseTest(m_connectType);
    OnBreak(BreakReason::TEST_RELOAD);
}

void XSession::ShowCushion() { NetWindow::ShowCushion(); }
void XSession::CloseCushion() { NetWindow::CloseCushion(); }

void XSession::OnConnStart() {
    // Coming back from an alert is still the same connection, so its result is not reported again.
    if (m_fsmMgr.GetLeftStateId() != XSupState::ConnectAlert)
        OnSessionResult(true);
}

void XSession::OnConnRunning() {
    // CheckConnect comes before the test for a waiting send because it also sends the heartbeats,
    // which an idle connection needs as well.
    if (!m_bChkNetwork || !CheckConnect() || !HasUnansweredSend())
        return;
    // The frame's length is added to the wait: a send at 1000, looked at when the clock reads 5000
    // in a 50 ms frame, counts as 4050.
    const int64_t elapsed = Now() - m_latestSendMsgTime + FrameMS();
    // Tested before the alert limit, so that a wait past both breaks the link at once.
    if (elapsed > m_rpcDisconnTimeout)
        OnBreak(BreakReason::RPC_TIMEOUT);
    else if (elapsed > m_rpcAlertTimeout)
        UpdateFsmState(XSupState::ConnectAlert);
}

void XSession::OnConnAlertStart() { ShowCushion(); }

// Back only on a message of a later frame than the send: one of the same frame may have crossed it.
void XSession::OnConnAlertRunning() {
    if (!m_bChkNetwork || !CheckConnect())
        return;
    if (m_latestSendMsgTime < m_latestRecMsgTime)
        UpdateFsmState(XSupState::ConnectSucc);
    else if (Now() - m_latestSendMsgTime > m_rpcDisconnTimeout)
        OnBreak(BreakReason::RPC_TIMEOUT);
}

void XSession::OnConnAlertExit() {
    ResetHeartBeat();
    CloseCushion();
}

// Runs on leaving ConnectSucc and ConnectAlert, so each of them starts with both heartbeat clocks
// unset and an old reply can't time out a new connection.
void XSession::ResetHeartBeat() {
    m_sendHBCheck = 0;
    m_recHBCheck = 0;
}

void XSession::OnReconnectStart() {
    m_connectMaxCnt = RETRY_CONNECT_CNT;
    // Only the count starts again. m_lastConnectTime is kept, so the first attempt here may still
    // have to wait out the time since the previous one.
    m_connectCurCnt = 0;
    m_connMaxTimeout = CONNECT_TIME_OUT;
    ShowCushion();
}

void XSession::OnReconnectRunning() {
    // With a limit of 3, three due steps each start an attempt; the next due step finds none left
    // and moves on, so the last attempt also gets its full time.
    if (IsDueToConnect() && !DoNativeConnect())
        UpdateFsmState(XSupState::Reconnect_Show);
}

void XSession::OnReconnectShowStart() {
    m_connectMaxCnt = RETRY_CONNECT_CNT_SHOW;
    m_connectCurCnt = 0;
    m_connMaxTimeout = CONNECT_TIME_OUT_SHOW;
}

void XSession::OnReconnectShowRunning() {
    if (IsDueToConnect() && !DoNativeConnect())
        UpdateFsmState(XSupState::TimeoutAndDeath);
}

bool XSession::CheckConnect() {
    if (!XInterface::isLogin())
        return false;
    SendHeatBeatCheck();
    return ReceiveHeatBeatCheck();
}

void XSession::SendHeatBeatCheck() {
    const int64_t now = Now();
    // The first step only starts the clock. Started at 1000 with an interval of 5000, it sends at
    // the first step after 6000, not at 6000 itself.
    if (m_sendHBCheck == 0) {
        m_sendHBCheck = now;
        return;
    }
    if (now - m_sendHBCheck > m_hbSendInterval) {
        m_socket.SendFrame(Proto::CmdHeartBeatReq, m_hbBytes);
        m_sendHBCheck = now;
    }
}

bool XSession::ReceiveHeatBeatCheck() {
    if (m_recHBCheck == 0)
        return true;
    if (Now() - m_recHBCheck > m_hbRecInterval) {
        OnBreak(BreakReason::REC_HEATBEAT_TIMEOUT);
        // The break may already have changed the state, so false makes the running handlers stop
        // before they judge the send times.
        return false;
    }
    return true;
}

// A message received in the same frame as the send answers it.
bool XSession::HasUnansweredSend() const {
    return m_latestSendMsgTime > 0 && m_latestSendMsgTime > m_latestRecMsgTime;
}

bool XSession::DoNativeConnect() {
    if (m_connectCurCnt >= m_connectMaxCnt)
        return false;
    // Counted and timed before the socket is told to connect, so that a failure reported during
    // that call would find this attempt already used.
    ++m_connectCurCnt;
    m_lastConnectTime = Now();
    if (suptState() == XSupState::Reconnect_Show)
        ShowCushion();
    m_socket.ConnectNativeSocket();
    return true;
}

// A connect no longer holds the thread, so a step could start another while the last one is trying.
bool XSession::IsDueToConnect() const {
    return !m_socket.IsConnecting() && Now() >= m_lastConnectTime + m_connMaxTimeout;
}

// A copy: the callback may close this session, which forgets it.
void XSession::OnSessionResult(bool succ) {
    if (const ConnectCallback callback = m_onConnectNormalTypeCallback)
        callback(succ);
}

}  // namespace Zorlo
