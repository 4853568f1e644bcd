/// A web server on this machine's loopback address, for the updater's tests. It records every request it
/// is sent, can hold its answers until the test lets them go, and can misbehave as a broken or hostile
/// server would.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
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

    /// What a misbehaving server does with a resource instead of sending it.
    enum class Misbehaviour {
        /// Sends bytes, without saying how many, until the client hangs up (or kEndlessBytes have gone).
        EndlessStream,
        /// Says the length of what was asked for, sends half of it, and then nothing until the client hangs
        /// up or EndStalls.
        Stall,
        /// Sends the resource twice over, and says so.
        LongerBody,
        /// Sends the first half of the resource, and says that is all.
        ShorterBody,
        /// Answers a Range request with the whole resource and status 200.
        IgnoresRange,
        /// Says the length of what was asked for, sends half of it, and hangs up.
        ClosesHalfway,
        /// Sends, in place of the resource, a JSON text of arrays nested kDeepNesting deep.
        NestsDeep,
        /// Says the length of what was asked for, and sends it a byte at a time, one every kTrickleGap,
        /// until the client hangs up or EndStalls: never silent for long, and never done.
        Trickles,
    };
    static constexpr std::chrono::milliseconds kTrickleGap{50};
    static constexpr size_t kDeepNesting = 100'000;
    /// Where an endless stream gives up by itself, so that a test of a client that never stops ends.
    static constexpr size_t kEndlessBytes = size_t{64} << 20;
    static constexpr std::chrono::seconds kLongestMisbehaviour{20};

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
        EndStalls();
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

    /// Answers the path as `how` says, with `content` (asked for anew at each request) for the resource.
    void Misbehave(const std::string& path, Misbehaviour how, std::function<std::string()> content) {
        Get(path, Misbehaving(how, std::move(content)));
    }

    /// The answer that misbehaves as `how` says. Register it with Get, or call it from a handler.
    Handler Misbehaving(Misbehaviour how, std::function<std::string()> content) {
        return
            [this, how, content = std::move(content)](const httplib::Request&, httplib::Response& response) {
                Answer(how, content(), response);
            };
    }

    /// The stalled answers end now, and those to come stall no more.
    void EndStalls() {
        {
            const std::lock_guard lock(m_mutex);
            m_stallsEnded = true;
        }
        m_released.notify_all();
    }

    /// How many misbehaving answers the client hung up on before the server had done.
    int CutShort() const { return m_cutShort; }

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
    void Answer(Misbehaviour how, std::string content, httplib::Response& response) {
        constexpr const char* kType = "application/octet-stream";
        const auto until = std::chrono::steady_clock::now() + kLongestMisbehaviour;
        // Answers that send less than they say end with the connection.
        const auto sendHalf = [this, content](size_t offset, size_t length, httplib::DataSink& sink) {
            const size_t half = length / 2;
            if (half > 0 && !sink.write(content.data() + offset, half))
                ++m_cutShort;
        };
        switch (how) {
            case Misbehaviour::EndlessStream:
                response.set_chunked_content_provider(
                    kType, [this, until](size_t offset, httplib::DataSink& sink) {
                        const std::string block(16 * 1024, 'x');
                        if (offset >= kEndlessBytes || std::chrono::steady_clock::now() > until) {
                            sink.done();
                            return true;
                        }
                        if (!sink.write(block.data(), block.size())) {
                            ++m_cutShort;
                            return false;
                        }
                        return true;
                    });
                return;
            case Misbehaviour::Stall:
                response.set_content_provider(
                    content.size(), kType,
                    [this, sendHalf, until](size_t offset, size_t length, httplib::DataSink& sink) {
                        sendHalf(offset, length, sink);
                        while (std::chrono::steady_clock::now() < until) {
                            if (!sink.is_writable()) {  // Outside the lock: it may wait for the socket.
                                ++m_cutShort;
                                break;
                            }
                            std::unique_lock lock(m_mutex);
                            if (m_released.wait_for(lock, std::chrono::milliseconds(5),
                                                    [this] { return m_stallsEnded; }))
                                break;
                        }
                        return false;
                    });
                return;
            case Misbehaviour::LongerBody: response.set_content(content + content, kType); return;
            case Misbehaviour::ShorterBody:
                response.set_content(content.substr(0, content.size() / 2), kType);
                return;
            case Misbehaviour::IgnoresRange:
                // A chunked answer, to which the web library applies no range.
                response.status = 200;
                response.set_chunked_content_provider(
                    kType, [content](size_t offset, httplib::DataSink& sink) {
                        if (offset < content.size())
                            return sink.write(content.data() + offset, content.size() - offset);
                        sink.done();
                        return true;
                    });
                return;
            case Misbehaviour::NestsDeep:
                response.set_content(std::string(kDeepNesting, '[') + std::string(kDeepNesting, ']'),
                                     "application/json");
                return;
            case Misbehaviour::Trickles:
                response.set_content_provider(
                    content.size(), kType,
                    [this, content, until](size_t offset, size_t, httplib::DataSink& sink) {
                        if (std::chrono::steady_clock::now() > until)
                            return false;
                        {
                            std::unique_lock lock(m_mutex);
                            if (m_released.wait_for(lock, kTrickleGap, [this] { return m_stallsEnded; }))
                                return false;
                        }
                        if (!sink.is_writable() || !sink.write(content.data() + offset, 1)) {
                            ++m_cutShort;
                            return false;
                        }
                        return true;
                    });
                return;
            case Misbehaviour::ClosesHalfway:
                response.set_content_provider(
                    content.size(), kType, [sendHalf](size_t offset, size_t length, httplib::DataSink& sink) {
                        sendHalf(offset, length, sink);
                        return false;
                    });
                return;
        }
    }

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
    bool m_stallsEnded = false;
    std::atomic<int> m_cutShort = 0;
};

}  // namespace Zorlo::Testing
