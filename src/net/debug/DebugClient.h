/// Sends a copy of log lines to a log collector over UDP, one datagram per line, so that a developer can
/// watch devices live. It announces the device with one "Device" line, then sends "Log" lines. Nothing it
/// meets is reported: an unreachable collector, a name that does not resolve or an oversized datagram only
/// loses that datagram.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/core/log/ILogCollector.h"
#include "framework/core/utils/LocalTime.h"

namespace Zorlo {

class DebugClient final : public ILogCollector {
public:
    DebugClient();
    ~DebugClient() override { Close(); }

    /// Main thread. Stays usable after any failure; later sends are then lost.
    void Init(const std::string& ip, int32_t port);
    /// Any thread, several at once. The logger passes LOG whatever the line's own level.
    void Log(LogLevel level, std::string_view sb);
    /// One datagram of the text's bytes.
    void Send(std::string_view msg);
    void Device();
    void Close();

    void Send(LogLevel level, std::string_view line) override { Log(level, line); }

    /// Seconds from the local 1970 to the local time given, halves to the even second.
    /// Midnight of 1970-01-01 on the local clock, from which the time stamps count.
    static const LocalTime s_unixStartTime;
    static int64_t DateTimeToUnixTimestamp(LocalTime time);
    /// The device's description, comma-separated and unescaped, as collectors read it.
    static std::string DeviceLine(int64_t runId, std::string_view appName, std::string_view deviceId);

    /// A client connected to the collector, for the logger's factory.
    static std::shared_ptr<ILogCollector> Open(const std::string& ip, int32_t port);

    std::string AppName = "Zorlo";

private:
    std::mutex m_sendLock;  ///< Sends come from any thread; the socket takes one at a time.
    asio::io_context m_context;
    std::unique_ptr<asio::ip::udp::socket> m_udpClient;
    int64_t m_runId = 0;
    int32_t m_userId = 999999;
};

}  // namespace Zorlo
