#include "server/SampleServer.h"

#include <asio/io_context.hpp>

#include <optional>
#include <system_error>
#include <thread>

#include "server/Accounts.h"
#include "server/FrameListener.h"
#include "server/GameService.h"
#include "server/LoginService.h"
#include "server/ResourceServer.h"

namespace Zorlo::SampleServer {

namespace {

/// Names the server whose port could not be had.
void Listen(std::optional<FrameListener>& listener, asio::io_context& io, uint16_t port,
            FrameService& service) {
    try {
        listener.emplace(io, port, service);
    } catch (const std::system_error& error) {
        throw std::runtime_error(std::string(service.Name()) + ": cannot listen on port " +
                                 std::to_string(port) + ": " + error.code().message());
    }
}

}  // namespace

struct SampleServer::Servers {
    Servers(const Ports& ports, const std::filesystem::path& folder) : resources(folder, ports.http) {
        Listen(login, io, ports.login, loginService);
        Listen(game, io, ports.game, gameService);
        socketThread = std::thread([this] { io.run(); });
    }

    ~Servers() {
        io.stop();
        socketThread.join();
    }

    Accounts accounts;
    LoginService loginService{accounts};
    GameService gameService{accounts};
    // The connections live in the context's pending operations, which need the services until they end.
    asio::io_context io;
    std::optional<FrameListener> login;
    std::optional<FrameListener> game;
    ResourceServer resources;
    std::thread socketThread;
};

SampleServer::SampleServer(const Ports& ports, const std::filesystem::path& resources)
    : m_servers(std::make_unique<Servers>(ports, resources)) {}

SampleServer::~SampleServer() = default;

Ports SampleServer::Bound() const {
    return {m_servers->login->Port(), m_servers->game->Port(), m_servers->resources.Port()};
}

}  // namespace Zorlo::SampleServer
