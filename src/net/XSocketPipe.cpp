/*
 * The main thread's side of a socket: it checks the address, frames and sends messages, and
 * closes. A message passes from SendMessage through SendFrame and WriteBytes to the current
 * connection, and the session hears the outcome on the way back. Each way of closing goes through
 * CloseImpl, which lets the connection go and raises m_generation, so that its queued reports no
 * longer match. The session may call back in from a report.
 */
#include "net/XSocketPipe.h"

#include <asio/ip/address.hpp>
#include <fmt/format.h>

#include <stdexcept>

#include "framework/core/log/XLog.h"
#include "net/NetIo.h"
#include "net/XFrame.h"
#include "net/XProto.h"
#include "net/XSocketConnection.h"

namespace Zorlo {

namespace {

void WriteInt32(uint8_t* out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Lowest byte first on every platform: 5000 is 0x1388 and becomes 88 13 00 00.
    for (int byte = 0; byte < 4; ++byte)
        out[byte] = static_cast<uint8_t>(bits >> (8 * byte));
}

}  // namespace

// Every connection's messages are dispatched as the main connection's, so the type does not change what
// the socket does.
XSocketPipe::XSocketPipe(XConnectType, XSocketOwner& session)
    : m_netIo(NetIo::Instance()), m_session(session), m_reports(std::make_shared<XSocketReports>()) {}

// Qualified because a virtual call made here could not reach a subclass's override anyway.
XSocketPipe::~XSocketPipe() { XSocketPipe::Destroy(); }

void XSocketPipe::InitClient(const std::string& ipAddr, int32_t port) {
    // Stored before the checks, so a refused address stays in place and EqualsIPAddress matches
    // it.
    m_ipAddr = ipAddr;
    m_port = port;
    std::error_code notNumeric;
    (void)asio::ip::make_address(ipAddr, notNumeric);
    if (notNumeric)
        throw std::invalid_argument("The server address \"" + ipAddr +
                                    "\" is not numeric IPv4 or IPv6 text.");
    if (!IsPort(port))
        throw std::invalid_argument("The server port " + std::to_string(port) + " lies outside 0 to 65535.");
}

SendOutcome XSocketPipe::SendFrame(int32_t protoId, ByteSpan oriBytes) {
    // A refusal returns before WriteBytes, so an overlong message leaves the connection up.
    if (oriBytes.size() >= static_cast<size_t>(XFrame::kBodyLimit)) {
        XLog::LogError(
            fmt::format("Send message length:({0}) out of limit:({1})", oriBytes.size(), XFrame::kBodyLimit));
        return SendOutcome::TooLong;
    }
    return WriteBytes(XFrame::Encode(protoId, oriBytes), protoId) ? SendOutcome::Started
                                                                  : SendOutcome::NotStarted;
}

bool XSocketPipe::Send(int32_t protoId, ByteSpan oriBytes) {
    return SendFrame(protoId, oriBytes) == SendOutcome::Started;
}

SendOutcome XSocketPipe::SendMessage(const IMessage& proto) {
    return SendFrame(XProto::GetProtoId(proto.Class()), SerializeProto(proto));
}

bool XSocketPipe::Send(const IMessage& proto) { return SendMessage(proto) == SendOutcome::Started; }

bool XSocketPipe::WriteBytes(Bytes frame, int32_t protoId) {
    bool result = false;
    try {
        // No connection, one that is not up yet and an exception all count as a failed send.
        result = m_nativeSocket && m_nativeSocket->Send(std::move(frame));
    } catch (const std::exception&) {
        result = false;
    }
    if (!result) {
        CloseImpl();
        SetState(XSBaseState::ConnectFail);
    }
    // The session hears ConnectFail before the failed send. Should it start a new connect from
    // that report, result still describes this frame.
    m_session.OnSendMsg(result, protoId);
    // A try that was waiting for its connect has been given up.
    if (!result)
        ContinueProcedures();
    return result;
}

void XSocketPipe::Close(XSocketError flag, const std::string&) {
    CloseImpl();
    if (flag != XSocketError::None)
        SetState(XSBaseState::ConnectFail);
    // CloseImpl has cleared m_tryStartMS, so a procedure whose try was waiting makes its next one
    // here, even when flag is None. ClosetTest and Destroy empty m_procedures first, which ends it
    // instead.
    ContinueProcedures();
}

void XSocketPipe::ClosetTest() {
    m_procedures.clear();
    CloseImpl();
}

void XSocketPipe::Destroy() {
    m_procedures.clear();
    CloseImpl();
}

bool XSocketPipe::EqualsIPAddress(const std::string& ip, int32_t port) const {
    return m_ipAddr == ip && m_port == port;
}

std::array<uint8_t, 12> XSocketPipe::KeepAlive(int32_t onOff, int32_t keepAliveTime,
                                               int32_t keepAliveInterval) {
    std::array<uint8_t, 12> value{};
    WriteInt32(value.data(), onOff);
    WriteInt32(value.data() + 4, keepAliveTime);
    WriteInt32(value.data() + 8, keepAliveInterval);
    return value;
}

void XSocketPipe::OnReceiveEnd(Action release) { release(); }
size_t XSocketPipe::ReceiveRoom() { return SIZE_MAX; }
bool XSocketPipe::HoldReceiving(Action /*resume*/) { return false; }

void XSocketPipe::SetState(XSBaseState state) {
    // Stored before the call, so the session reads the new state from within it, and a state set
    // by a nested call is not overwritten afterwards.
    m_socketState = state;
    m_session.OnChildStateChange(state);
}

void XSocketPipe::CloseImpl() {
    // Raised even without a connection: a report marked 7 is dropped once the value is 8, and
    // StartTry notices a close made while it reported Connecting.
    ++m_generation;
    m_tryStartMS.reset();
    m_tryBegun = false;
    if (const std::shared_ptr<XSocketConnection> connection = std::exchange(m_nativeSocket, nullptr))
        connection->Close();
}

}  // namespace Zorlo
