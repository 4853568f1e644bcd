#include "net/debug/DebugClient.h"

#include <asio/buffer.hpp>
#include <asio/ip/udp.hpp>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <fstream>
#include <thread>

#include "engine/platform/Device.h"

namespace Zorlo {

namespace {

using Engine::Platform;

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

/// What the editors and desktop players call themselves; a phone reports its own model.
std::string DeviceModel(const Engine::DeviceFacts& device) {
    switch (device.platform) {
        case Platform::WindowsEditor: return "PCEditor";
        case Platform::MacEditor: return "MacEditor";
        case Platform::WindowsPlayer: return "PC";
        case Platform::MacPlayer: return "Mac";
        default: return device.deviceModel;
    }
}

std::string OperatingSystem() {
    utsname system{};
    if (uname(&system) != 0)
        return "Unknown";
    return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

/// The first processor's clock in whole megahertz, or 0 where the kernel does not say.
int32_t ProcessorFrequencyMHz() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (!line.starts_with("cpu MHz"))
            continue;
        const size_t colon = line.find(':');
        try {
            return colon == std::string::npos ? 0 : static_cast<int32_t>(std::stod(line.substr(colon + 1)));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

DebugClient::DebugClient() = default;

void DebugClient::Init(const std::string& ip, int32_t port) {
    m_runId = DateTimeToUnixTimestamp(XUtils::LocalNow());
    try {
        asio::ip::udp::resolver resolver(m_context);
        const auto endpoints = resolver.resolve(asio::ip::udp::v4(), ip, std::to_string(port));
        auto socket = std::make_unique<asio::ip::udp::socket>(m_context, asio::ip::udp::v4());
        socket->connect(endpoints.begin()->endpoint());
        const std::scoped_lock lock(m_sendLock);
        m_udpClient = std::move(socket);
    } catch (const std::exception&) {
        return;  // Nothing is to be reported; sends are lost from now on.
    }
    Device();
}

void DebugClient::Log(LogLevel level, std::string_view sb) {
    Send(fmt::format("Log,{},{},{},{},{}", m_userId, m_runId, DateTimeToUnixTimestamp(XUtils::LocalNow()),
                     EnumName(level), sb));
}

void DebugClient::Send(std::string_view msg) {
    const std::scoped_lock lock(m_sendLock);
    if (!m_udpClient)
        return;
    asio::error_code ignored;
    m_udpClient->send(asio::buffer(msg.data(), msg.size()), 0, ignored);
}

void DebugClient::Device() { Send(DeviceLine(m_runId, AppName, Engine::Device().deviceUniqueIdentifier)); }

void DebugClient::Close() {
    const std::scoped_lock lock(m_sendLock);
    if (!m_udpClient)
        return;
    asio::error_code ignored;
    m_udpClient->close(ignored);
    m_udpClient.reset();
}

const LocalTime DebugClient::s_unixStartTime =
    std::chrono::local_days(std::chrono::year(1970) / std::chrono::January / 1);

int64_t DebugClient::DateTimeToUnixTimestamp(LocalTime time) {
    using namespace std::chrono;
    const int64_t micro = (time - s_unixStartTime) / microseconds(1);
    constexpr int64_t kPerSecond = 1'000'000;
    int64_t whole = micro / kPerSecond;
    int64_t rest = micro % kPerSecond;
    if (rest < 0) {
        whole -= 1;
        rest += kPerSecond;
    }
    if (rest * 2 > kPerSecond || (rest * 2 == kPerSecond && whole % 2 != 0))
        ++whole;
    return whole;
}

// What the engine of this machine cannot tell about its graphics (multi-threading, texture limits) is
// written as the drawing back end's interface guarantees, or as none without a graphics device.
std::string DebugClient::DeviceLine(int64_t runId, std::string_view appName, std::string_view deviceId) {
    const Engine::DeviceFacts& device = Engine::Device();
    const bool drawn = !device.graphicsDeviceName.empty();
    const char* drawnFlag = TrueOrFalse(drawn);
    std::string line = fmt::format("Device,{},{},{},{},{},{},{}", runId, appName, EnumName(device.platform),
                                   deviceId, DeviceModel(device), device.deviceName, device.deviceType);
    line += fmt::format(",{},{},{},{},{},{},{}", device.graphicsDeviceID, device.graphicsDeviceName,
                        drawn ? "OpenGLES3" : "Null", device.graphicsDeviceVendor,
                        device.graphicsDeviceVersion, device.graphicsMemorySizeMB, TrueOrFalse(false));
    // Shader level, largest texture side, textures of any size, as OpenGL ES 3 promises them at least.
    line += fmt::format(",{},{},{}", drawn ? 30 : 0, drawn ? 2048 : 0, drawn ? "Full" : "None");
    line += fmt::format(",{},{},{},{},{}", OperatingSystem(), std::thread::hardware_concurrency(),
                        ProcessorFrequencyMHz(), device.processorType, drawn ? 4 : 0);
    // Array and volume textures, accelerometer, audio, compute shaders, gyroscope, image effects, instancing,
    // location, raw shadow depth, cube-map targets, shadows, sparse textures, vibration. A desktop has no
    // sensors and no vibrator; OpenGL ES 3.0 has no compute shaders or sparse textures.
    line += fmt::format(",{},{},False,True,False,False,{},{},False,{},{},{},False,False", drawnFlag,
                        drawnFlag, drawnFlag, drawnFlag, drawnFlag, drawnFlag, drawnFlag);
    line += fmt::format(",{}", device.systemMemoryMB);
    return line;
}

std::shared_ptr<ILogCollector> DebugClient::Open(const std::string& ip, int32_t port) {
    auto client = std::make_shared<DebugClient>();
    client->Init(ip, port);
    return client;
}

}  // namespace Zorlo
