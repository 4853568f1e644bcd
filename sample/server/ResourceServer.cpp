#include "server/ResourceServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <optional>

#include "assets/FileNames.h"
#include "engine/base/Files.h"
#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kNotFound = 404;

/// The file that `name` names in the folder `root` (canonical), or nothing when it names none or leads
/// outside.
std::optional<fs::path> FileInside(const fs::path& root, const std::string& name) {
    if (!StaysInsideFolder(name) || name.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code error;
    const fs::path path = fs::canonical(root / name, error);
    if (error || !fs::is_regular_file(path, error))
        return std::nullopt;
    const auto [rootEnd, pathEnd] = std::ranges::mismatch(root, path);
    if (rootEnd != root.end())
        return std::nullopt;
    return path;
}

/// A path as a log line may hold it.
std::string Printable(std::string text) {
    std::ranges::replace_if(
        text, [](unsigned char letter) { return letter < ' ' || letter > '~'; }, '?');
    return text;
}

}  // namespace

ResourceServer::ResourceServer(const fs::path& folder, uint16_t port, const Routes& routes)
    : m_server(std::make_unique<httplib::Server>()) {
    std::error_code error;
    m_root = fs::canonical(folder, error);
    if (error || !fs::is_directory(m_root))
        throw std::runtime_error(folder.string() + ": no folder of resources");

    // Ranges are the library's: it answers one with 206 and the bytes asked for.
    m_server->Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<fs::path> file = FileInside(m_root, request.matches[1].str());
        if (!file) {
            response.status = kNotFound;
            return;
        }
        const Bytes content = Files::Read(*file);
        response.set_content(reinterpret_cast<const char*>(content.data()), content.size(),
                             "application/octet-stream");
    });
    if (routes)
        routes(*m_server);
    // The library's own choice lets a second server share the port unnoticed.
    m_server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    m_server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        LogLine(fmt::format("resource server: {} {} {}", request.method, response.status,
                            Printable(request.path)));
    });
    int bound = -1;
    if (port == 0)
        bound = m_server->bind_to_any_port(kLoopback);
    else if (m_server->bind_to_port(kLoopback, port))
        bound = port;
    if (bound <= 0)
        throw std::runtime_error(fmt::format("resource server: cannot listen on port {}", port));
    m_port = static_cast<uint16_t>(bound);
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_listenEnded = true;
    });
    // A stop before the listening starts would be lost, and the thread would never end.
    while (!m_server->is_running() && !m_listenEnded)
        std::this_thread::yield();
}

ResourceServer::~ResourceServer() {
    m_server->stop();
    m_thread.join();
}

}  // namespace Zorlo::SampleServer
