/// The client end of one TCP connection to a game server, for the session that owns it: it connects in up
/// to three tries of 5000 ms, frames and sends messages, and hands what it receives on. The network thread
/// does the socket's work and only queues what it finds; the session applies that on the main thread
/// (ApplyReports), where every call into this class is made. The owner may call back into the socket from
/// a report, but not destroy it there. What a received message becomes is the subclass's choice
/// (OnReceived).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "net/CmdNetMsg.h"
#include "net/XConnectType.h"
#include "net/XNetStates.h"
#include "net/XSocketOwner.h"

namespace Zorlo {

class IMessage;
class NetIo;
class XSocketConnection;
class XSocketReports;
struct XSocketReport;

class XSocketPipe {
public:
    /// Tries per connect procedure, and how long each waits for its connect on the frame clock, from when
    /// the network thread starts that connect.
    static constexpr int32_t kConnectTries = 3;
    static constexpr int64_t kConnectWaitMS = 5000;

    XSocketPipe(XConnectType connectType, XSocketOwner& session);
    XSocketPipe(const XSocketPipe&) = delete;
    XSocketPipe& operator=(const XSocketPipe&) = delete;
    /// Closes. A subclass closes in its own destructor already (Destroy), so that the network thread never
    /// calls into a half-destroyed object.
    virtual ~XSocketPipe();

    /// The server's address, as numeric IPv4 or IPv6 text, and port. Throws std::invalid_argument for any
    /// other address, or a port outside 0 to 65535, before anything is reported.
    void InitClient(const std::string& ipAddr, int32_t port);

    /// Starts a connect procedure of up to three tries and returns at once. Each try reports Connecting,
    /// then ConnectSucc or ConnectFail. A try whose connect completes within its wait, either way, ends
    /// the procedure; one given up (its wait ran out, or it could not be started) is reported ConnectFail
    /// at once, and the procedure goes on with its next try. A procedure started from within such a report
    /// runs first; the interrupted one goes on after it only while no connection is up. One started while
    /// a try waits for its connect makes its own tries once that try has ended.
    void ConnectNativeSocket();
    /// A connect procedure is under way.
    bool IsConnecting() const;

    /// The session calls this before each step of its own: first gives up a try whose wait has run out (a
    /// try whose connect the network thread has not started yet waits on),
    /// then applies what the network thread has queued, in order, until the owner stops accepting reports
    /// or a report is held. Reports of an earlier try or connection are dropped.
    void ApplyReports();

    /// Frames the body and queues it. A body of 65535 bytes or more is refused and logged, and the session
    /// is not told. A send that cannot be started closes the socket and reports ConnectFail. The session
    /// is told the outcome of every send but a refused one (OnSendMsg). True when it was started.
    bool Send(int32_t protoId, ByteSpan oriBytes);
    /// The message under its registered id, 0 for a class that is not registered.
    bool Send(const IMessage& proto);
    SendOutcome SendFrame(int32_t protoId, ByteSpan oriBytes);
    SendOutcome SendMessage(const IMessage& proto);
    /// A finished frame. A connection's frames are written whole, one after the other; those still queued
    /// when it closes are dropped.
    bool WriteBytes(Bytes frame, int32_t protoId);

    /// Closes, then reports ConnectFail unless flag is None. `desc` says why; it is not used.
    void Close(XSocketError flag, const std::string& desc);
    /// Drops the connection, or the try under way, without a report, and ends any connect procedure.
    void ClosetTest();
    /// The same; the socket is not used afterwards.
    virtual void Destroy();

    bool EqualsIPAddress(const std::string& ip, int32_t port) const;
    /// A TCP keep-alive option value: the three values as little-endian int32. Nothing sets one.
    static std::array<uint8_t, 12> KeepAlive(int32_t onOff, int32_t keepAliveTime, int32_t keepAliveInterval);

    /// The last state reported.
    XSBaseState socketState() const { return m_socketState; }

protected:
    // Both run on the network thread while the connection's lock is held, so a close waits for them; they
    // must not call into the socket.

    /// The decoded messages of the connection that is up, a pass's at a time, in the order their frames
    /// came; they may be moved out. Their connType is SOCKET_MAIN, whatever the connection. Nothing arrives
    /// after a close.
    virtual void OnReceived(std::span<CmdNetMsg> protos) = 0;
    /// After the last message of a connection that broke. Its ConnectFail is held until `release` has run
    /// (on any thread), so that it can wait behind the messages; this runs it at once.
    virtual void OnReceiveEnd(Action release);
    /// How many more messages OnReceived may take now; without end here.
    virtual size_t ReceiveRoom();
    /// Asked when there is no room: true when the connection is to read nothing more until `resume` has
    /// run (on any thread). Here it never waits.
    virtual bool HoldReceiving(Action resume);

private:
    /// Makes the top procedure's tries until one waits for its connect, or no procedure is left.
    void ContinueProcedures();
    void StartTry();
    /// A try given up, a connect that failed, a connection that broke.
    void CloseAndReportFail();
    void Apply(const XSocketReport& report);
    void ApplyReceived(const XSocketReport& report);
    /// The try's procedure has ended, either way.
    void EndTry();
    bool IsConnectionUp() const;
    static constexpr bool IsPort(int32_t port) {
        return port >= 0 && port <= std::numeric_limits<uint16_t>::max();
    }
    void SetState(XSBaseState state);
    void CloseImpl();

    NetIo& m_netIo;
    XSocketOwner& m_session;
    std::string m_ipAddr;
    int32_t m_port = 0;
    XSBaseState m_socketState = XSBaseState::None;
    /// The try or connection under way, the platform socket and its receive pipeline.
    std::shared_ptr<XSocketConnection> m_nativeSocket;
    std::shared_ptr<XSocketReports> m_reports;
    /// Counts tries and closes: each report carries the value of its own try.
    uint64_t m_generation = 0;
    /// The tries made by each connect procedure under way, the innermost last.
    std::vector<int32_t> m_procedures;
    /// When the current try began waiting for its connect, on the frame clock; none when none waits. Until
    /// the network thread has started the connect, it is the last time the try was seen not started.
    std::optional<int64_t> m_tryStartMS;
    /// The network thread has been seen to have started the current try's connect.
    bool m_tryBegun = false;
};

}  // namespace Zorlo
