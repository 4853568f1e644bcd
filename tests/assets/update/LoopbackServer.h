/// A web server on this machine's loopback address, for the updater's tests. It records every request it
/// is sent, and can hold its answers until the test lets them go.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Zorlo::Testing {

class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string range;  ///< The Range header, or empty.
        std::string contentType;
        std::string body;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    /// A plain web server.
    LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), "http") {}
    /// A secure one, with this certificate and key (PEM files).
    LoopbackServer(const std::string& certificateFile, const std::string& keyFile)
        : LoopbackServer(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()),
                         "https") {}

    LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : m_server(*server),
          m_owned(std::move(server)),
          m_scheme(std::move(scheme)),
          m_port(m_server.bind_to_any_port("127.0.0.1")) {
        m_server.set_logger([this](const httplib::Request&, const httplib::Response& response) {
            {
                const std::lock_guard lock(m_mutex);
                m_statuses.push_back(response.status);
            }
            m_logged.notify_all();
        });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        Release();
        m_server.stop();
        // Its answers touch the records, so they have to be done before the records go.
        if (m_thread.joinable())
            m_thread.join();
    }

    /// Register the answers, then start.
    void Get(const std::string& path, Handler handler) { m_server.Get(path, Recorded(std::move(handler))); }
    void Post(const std::string& path, Handler handler) { m_server.Post(path, Recorded(std::move(handler))); }
    /// A file. The server answers a Range request with 206 and the part asked for.
    void File(const std::string& path, std::string content) {
        Get(path, [content = std::move(content)](const httplib::Request&, httplib::Response& response) {
            response.set_content(content, "application/octet-stream");
        });
    }

    void Start() {
        m_thread = std::jthread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// "127.0.0.1:port".
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string Url(const std::string& path) const { return m_scheme + "://" + Host() + path; }

    std::vector<Seen> Requests() const {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

    /// The statuses of the answers sent, in order. The server notes a status only after the answer has
    /// gone out, so a client may have read it all before then: this waits a while for every request
    /// seen to have its status.
    std::vector<int> Statuses() const {
        std::unique_lock lock(m_mutex);
        m_logged.wait_for(lock, std::chrono::seconds(5),
                          [this] { return m_statuses.size() >= m_seen.size(); });
        return m_statuses;
    }

    /// Answers wait from now until Release.
    void Hold() {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void Release() {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }

private:
    Handler Recorded(Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& request,
                                                    httplib::Response& response) {
            {
                std::unique_lock lock(m_mutex);
                m_seen.push_back({request.method, request.path, request.get_header_value("Range"),
                                  request.get_header_value("Content-Type"), request.body});
                m_released.wait(lock, [this] { return !m_held; });
            }
            handler(request, response);
        };
    }

    httplib::Server& m_server;
    std::unique_ptr<httplib::Server> m_owned;
    std::string m_scheme;
    int m_port;
    std::jthread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    mutable std::condition_variable m_logged;
    std::vector<Seen> m_seen;
    std::vector<int> m_statuses;
    bool m_held = false;
};

}  // namespace Zorlo::Testing
