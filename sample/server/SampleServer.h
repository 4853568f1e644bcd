/// A stand-in for the game's servers on this machine's loopback address: a login server, a game server and a
/// battle relay that speak the client's frame, and a resource server for its updater. The three frame
/// servers share one thread; the resource server answers on threads of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Zorlo::SampleServer {

struct Ports {
    uint16_t login = 0;  ///< 0 takes a free port.
    uint16_t game = 0;
    uint16_t http = 0;
    uint16_t relay = 0;
};

struct Settings {
    /// How often the battle relay grants a logic frame: by default as often as the client runs one.
    std::chrono::milliseconds frameInterval{100};
    /// The key that signs the pay orders which the resource server's port also takes; none refuses them all.
    std::string payAppKey;
};

class SampleServer {
public:
    /// Answers from the moment it returns. Throws std::runtime_error, whose message names the server, when a
    /// port or the folder cannot be had.
    SampleServer(const Ports& ports, const std::filesystem::path& resources, const Settings& settings = {});
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;
    /// Drops every connection and joins the threads.
    ~SampleServer();

    /// The ports taken.
    Ports Bound() const;

private:
    struct Servers;
    std::unique_ptr<Servers> m_servers;
};

}  // namespace Zorlo::SampleServer
