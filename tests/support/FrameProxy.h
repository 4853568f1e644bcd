/// A proxy between clients and a frame server on this machine's loopback address, for the tests of battles
/// over a network that misbehaves. For every client that connects to it, it opens a connection of its own to
/// the server, and carries whole frames both ways over that link: it can hold each frame back, write it in
/// pieces, send those going to the client twice, add frames of its own as if the server had sent them, and
/// cut every link at once; and it keeps what it passed on, so that a test can count it.
///
/// It runs on a thread of its own; every call may come from any thread, and those that wait for the thread
/// wait a bounded time. A link ends when either end closes, after what that end sent before has gone on.
#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Bytes.h"
#include "support/FrameClient.h"

namespace Zorlo::Testing {

class FrameProxy {
public:
    /// Far longer than any wait of a working proxy on this machine.
    static constexpr std::chrono::milliseconds kPatience{20'000};

    /// How frames are carried. A frame takes the options in force when the proxy read it (or when it was
    /// injected).
    struct Options {
        /// How long each frame, either way, is held before it goes on. Frames keep their order.
        std::chrono::milliseconds delay{0};
        /// The writes that carry each frame, either way: 1 writes it whole; a frame of fewer bytes goes in
        /// one byte a write.
        int pieces = 1;
        /// Between two writes of one frame.
        std::chrono::milliseconds piecePause{1};
        /// Each frame to a client goes twice, the copy right after it.
        bool repeatToClients = false;
    };

    enum class Way { ToServer, ToClient };

    using Frame = FrameClient::Frame;

    /// Listening on a free port, for a server on `serverPort`.
    explicit FrameProxy(int serverPort);
    FrameProxy(int serverPort, const Options& options);
    FrameProxy(const FrameProxy&) = delete;
    FrameProxy& operator=(const FrameProxy&) = delete;
    /// Cuts every link and joins the thread.
    ~FrameProxy();

    int Port() const { return m_port; }

    Options CurrentOptions() const;
    /// For the frames read from now on.
    void SetOptions(const Options& options);

    /// The links taken so far, those that have ended included. A link's index is its place in this order,
    /// the order in which the clients connected.
    size_t Links() const;
    /// Waits until `count` clients have connected; false when they have not within `patience`.
    bool AwaitLinks(size_t count, std::chrono::milliseconds patience = kPatience) const;
    /// The frames that went on through link `link` the given way, in order, each once as it first went out:
    /// a repeat is not counted again, an injected frame is counted with those to the client, and a frame
    /// still held when its link ended is not counted. Throws std::out_of_range for a link never taken.
    std::vector<Frame> Seen(size_t link, Way way) const;

    /// Puts a frame into the stream to the client of link `link`, behind what the server sent before, to be
    /// delayed, split and repeated as the server's frames are. Nothing happens on a link that has ended.
    /// Throws std::out_of_range for a link never taken, and std::length_error for a body too long for a
    /// frame.
    void Inject(size_t link, int32_t msgId, ByteSpan body);
    /// The same, to the client of every link that has not ended.
    void InjectToAll(int32_t msgId, ByteSpan body);
    /// Closes both ends of every link at once and drops the frames held. Clients that connect later are
    /// taken as before.
    void CutAll();

private:
    struct Link;
    struct Pump;

    void Accept();
    /// Runs `work` on the proxy's thread and waits for it. Throws when the thread does not get to it.
    void OnThread(const std::function<void()>& work);
    void Record(size_t link, Way way, const Frame& frame);

    asio::io_context m_io;
    /// Keeps the thread running while nothing is pending.
    asio::executor_work_guard<asio::io_context::executor_type> m_work{m_io.get_executor()};
    asio::ip::tcp::acceptor m_acceptor;
    const int m_serverPort;
    int m_port = 0;
    std::vector<std::weak_ptr<Link>> m_links;  ///< On the proxy's thread only.

    mutable std::mutex m_mutex;  ///< Guards the options and what was seen.
    mutable std::condition_variable m_linked;
    Options m_options;
    struct Traffic {
        std::vector<Frame> toServer;
        std::vector<Frame> toClient;
    };
    std::vector<Traffic> m_seen;  ///< By link.

    std::thread m_thread;
};

}  // namespace Zorlo::Testing
