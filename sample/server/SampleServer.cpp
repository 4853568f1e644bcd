/*
 * Builds the servers, runs them and takes them down in an order that keeps every reference valid.
 * `Servers` owns it all: the accounts, the services that use them, the context with its listeners,
 * and the resource server that also carries the pay orders.
 */
#include "server/SampleServer.h"

#include <asio/io_context.hpp>

#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "server/Accounts.h"
#include "server/BattleRelay.h"
#include "server/FrameListener.h"
#include "server/GameService.h"
#include "server/LoginService.h"
#include "server/PayOrders.h"
#include "server/ResourceServer.h"

namespace Zorlo::SampleServer {

namespace {

/// Names the server whose port could not be had.
template <class Server, class... Arguments>
void Listen(std::optional<Server>& server, std::string_view name, asio::io_context& io, uint16_t port,
            Arguments&&... arguments) {
    // The system's error tells neither the server nor the port, so both are put in front of its
    // text.
    try {
        server.emplace(io, port, std::forward<Arguments>(arguments)...);
    } catch (const std::system_error& error) {
        throw std::runtime_error(std::string(name) + ": cannot listen on port " + std::to_string(port) +
                                 ": " + error.code().message());
    }
}

}  // namespace

// The order of the members matters, as they are destroyed from the last to the first: the
// listeners before their context, the resource server before the pay orders that its threads call.
struct SampleServer::Servers {
    Servers(const Ports& ports, const std::filesystem::path& folder, const Settings& settings)
        : payOrders(settings.payAppKey),
          resources(folder, ports.http, [this](httplib::Server& server) { payOrders.AddTo(server); }) {
        Listen(login, loginService.Name(), io, ports.login, loginService);
        Listen(game, gameService.Name(), io, ports.game, gameService);
        Listen(relay, "battle relay", io, ports.relay, settings.frameInterval);
        // Starts last, because `run` returns at once when nothing is pending, and the listeners'
        // accepts are what keeps it going. If a port fails above, there is no thread to join yet.
        socketThread = std::thread([this] { io.run(); });
    }

    ~Servers() {
        // After the join no handler runs any more; those still pending are destroyed with the
        // context.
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
    std::optional<BattleRelay> relay;
    PayOrders payOrders;
    ResourceServer resources;
    std::thread socketThread;
};

SampleServer::SampleServer(const Ports& ports, const std::filesystem::path& resources,
                           const Settings& settings)
    : m_servers(std::make_unique<Servers>(ports, resources, settings)) {}

// Defined here because deleting `Servers` needs its full type, which the header only declares.
SampleServer::~SampleServer() = default;

Ports SampleServer::Bound() const {
    // Follows the order of the fields in `Ports`, where `http` comes before `relay`.
    return {m_servers->login->Port(), m_servers->game->Port(), m_servers->resources.Port(),
            m_servers->relay->Port()};
}

}  // namespace Zorlo::SampleServer
