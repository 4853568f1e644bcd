// A socket's connect procedures, and the reports of the network thread. A procedure's tries run one after
// the other; a try waits for its connect on the frame clock, so a stepped clock drives the waits. A stepped
// clock may run through a whole wait in a few milliseconds, before a busy network thread has even started
// the connect, so the wait counts only from the connect's start.

#include <asio/ip/address.hpp>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "framework/core/facades/XInterface.h"
#include "net/IPv6SupportMidleware.h"
#include "net/NetIo.h"
#include "net/XSocketConnection.h"
#include "net/XSocketPipe.h"
#include "net/XSocketReports.h"

namespace Zorlo {

void XSocketPipe::ConnectNativeSocket() {
    m_procedures.push_back(0);
    ContinueProcedures();
}

bool XSocketPipe::IsConnecting() const { return !m_procedures.empty(); }

// A report made by a try may start a procedure, or end them all, so the stack is read afresh each time.
void XSocketPipe::ContinueProcedures() {
    while (!m_tryStartMS && !m_procedures.empty()) {
        const int32_t tries = m_procedures.back();
        // A procedure that made a try and is still here had that try given up; it goes on only while no
        // connection is up.
        if (tries == kConnectTries || (tries > 0 && IsConnectionUp())) {
            m_procedures.pop_back();
            continue;
        }
        ++m_procedures.back();
        StartTry();
    }
}

void XSocketPipe::StartTry() {
    // A try replaces whatever the socket had.
    CloseImpl();
    const uint64_t generation = m_generation;
    std::shared_ptr<XSocketConnection> connection;
    asio::ip::tcp::endpoint endpoint;
    try {
        std::string newServerIp;
        AddressFamily family = AddressFamily::IPv4;
        IPv6SupportMidleware::GetIPType(m_ipAddr, std::to_string(m_port), newServerIp, family);
        if (!newServerIp.empty())
            m_ipAddr = newServerIp;
        // An address or port that InitClient refused is kept, and fails each try here.
        if (!IsPort(m_port))
            throw std::out_of_range("The server port lies outside 0 to 65535.");
        endpoint = {asio::ip::make_address(m_ipAddr), static_cast<uint16_t>(m_port)};
        connection = std::make_shared<XSocketConnection>(
            m_netIo.Context(), generation, m_reports,
            XSocketConnection::Receiver{
                Bind<&XSocketPipe::OnReceived>(*this), Bind<&XSocketPipe::OnReceiveEnd>(*this),
                Bind<&XSocketPipe::ReceiveRoom>(*this), Bind<&XSocketPipe::HoldReceiving>(*this)});
        m_nativeSocket = connection;
        connection->Open(family == AddressFamily::IPv6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4());
    } catch (const std::exception&) {
        CloseAndReportFail();
        return;
    }
    SetState(XSBaseState::Connecting);
    // The report closed the socket, or made another try.
    if (m_generation != generation)
        return;
    try {
        m_tryStartMS = XInterface::RuntimeMS();
        m_tryBegun = false;
        connection->Connect(endpoint);
    } catch (const std::exception&) {
        CloseAndReportFail();
    }
}

void XSocketPipe::CloseAndReportFail() {
    CloseImpl();
    SetState(XSBaseState::ConnectFail);
}

// The try belongs to the innermost procedure that has made one: those started while it waited have made
// none yet, and go on after it.
void XSocketPipe::EndTry() {
    m_tryStartMS.reset();
    m_tryBegun = false;
    const auto owner =
        std::find_if(m_procedures.rbegin(), m_procedures.rend(), [](int32_t tries) { return tries > 0; });
    if (owner != m_procedures.rend())
        m_procedures.erase(std::next(owner).base());
}

bool XSocketPipe::IsConnectionUp() const {
    return m_nativeSocket && m_socketState == XSBaseState::ConnectSucc;
}

// The connect started at some time after the last look that found it not started, so its wait counts from
// that look.
void XSocketPipe::ApplyReports() {
    if (m_tryStartMS && !m_tryBegun) {
        if (m_nativeSocket && m_nativeSocket->HasBegun())
            m_tryBegun = true;
        else
            m_tryStartMS = XInterface::RuntimeMS();
    }
    if (!m_session.AcceptsReports())
        return;
    if (m_tryBegun && XInterface::RuntimeMS() - *m_tryStartMS >= kConnectWaitMS) {
        CloseAndReportFail();
        ContinueProcedures();
    }
    while (m_session.AcceptsReports()) {
        const std::optional<XSocketReport> report = m_reports->Take(m_generation);
        if (!report)
            return;
        Apply(*report);
    }
}

// The owner hears of each message, and may stop taking reports after any of them.
void XSocketPipe::ApplyReceived(const XSocketReport& report) {
    const uint32_t left = report.count - m_session.OnReceiveMsgs(report.count);
    if (left > 0)
        m_reports->PutBack({XSocketReport::Kind::Received, report.generation, nullptr, left});
}

void XSocketPipe::Apply(const XSocketReport& report) {
    switch (report.kind) {
        case XSocketReport::Kind::Received: ApplyReceived(report); return;
        case XSocketReport::Kind::Connected:
            EndTry();
            SetState(XSBaseState::ConnectSucc);
            break;
        case XSocketReport::Kind::ConnectFailed:
            EndTry();
            CloseAndReportFail();
            break;
        case XSocketReport::Kind::Broken: CloseAndReportFail(); break;
    }
    ContinueProcedures();
}

}  // namespace Zorlo
