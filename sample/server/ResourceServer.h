/// The resource server: the files of one folder over plain HTTP on a loopback port, whole or by byte ranges,
/// as the client's updater fetches them. Nothing outside the folder is served, links included.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace Zorlo::SampleServer {

class ResourceServer {
public:
    /// Adds answers of other services to the same port, before the server starts.
    using Routes = std::function<void(httplib::Server&)>;

    /// Port 0 takes a free one. Throws std::runtime_error when the folder or the port cannot be had.
    ResourceServer(const std::filesystem::path& folder, uint16_t port, const Routes& routes = {});
    ResourceServer(const ResourceServer&) = delete;
    ResourceServer& operator=(const ResourceServer&) = delete;
    /// Ends the answers and joins their threads.
    ~ResourceServer();

    uint16_t Port() const { return m_port; }

private:
    std::filesystem::path m_root;
    std::unique_ptr<httplib::Server> m_server;
    uint16_t m_port = 0;
    std::atomic<bool> m_listenEnded = false;
    std::thread m_thread;
};

}  // namespace Zorlo::SampleServer
