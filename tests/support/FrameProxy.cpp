/*
 * Relays frames between clients and a server, and can delay, split, repeat, inject or cut them on
 * the way. Each accepted client becomes a Link with a second connection to the server and one Pump
 * per direction. A frame is read whole, held until due, recorded and written, and only then does
 * the next one in that direction get its turn. The io_context runs on the proxy's own thread,
 * which alone touches the links and m_links; other threads hand it work through OnThread, while
 * the options and the recorded traffic are shared under m_mutex.
 */
#include "support/FrameProxy.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <stdexcept>

#include "net/XFrame.h"

namespace Zorlo::Testing {

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// How long a link waits for the server to take its connection.
constexpr std::chrono::seconds kConnectPatience{5};

tcp::endpoint Loopback(int port) { return {asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)}; }

}  // namespace

/// One way of a link: the frames read from one end wait in order, each until it is due, and are written to
/// the other end one after the other.
struct FrameProxy::Pump {
    Pump(asio::io_context& io, tcp::socket& from, tcp::socket& to, Way way)
        : from(from), to(to), way(way), timer(io) {}

    struct Held {
        Clock::time_point due;
        bool end = false;  ///< Where the stream read ended: the link ends when it comes to this.
        Frame frame;
        Bytes wire;  ///< Head and body as they go out.
        int pieces = 1;
        std::chrono::milliseconds piecePause{0};
        int copies = 1;
    };

    tcp::socket& from;
    tcp::socket& to;
    const Way way;
    std::array<uint8_t, XFrame::HEAD_SIZE> head{};
    Bytes body;
    // Adding at the back of a deque leaves references to its elements valid, so frames can arrive
    // while the front one's bytes are being written.
    std::deque<Held> held;  ///< The front one is being written while `writing`.
    bool writing = false;
    int pieces = 1;  ///< Of the front frame's copy under way.
    int piece = 0;
    int copy = 0;
    asio::steady_timer timer;
};

/// A client's connection and the proxy's own to the server. It lives while an operation of its own is
/// pending.
struct FrameProxy::Link : std::enable_shared_from_this<Link> {
    Link(FrameProxy& proxy, size_t index, tcp::socket accepted)
        : proxy(proxy),
          index(index),
          client(std::move(accepted)),
          server(proxy.m_io),
          up(proxy.m_io, client, server, Way::ToServer),
          down(proxy.m_io, server, client, Way::ToClient),
          connectTimer(proxy.m_io) {}

    // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
    // the link. Each callback holds such a pointer, which keeps the link and the pump it refers to
    // alive. Nothing is read from the client before the server has taken the connection.
    void Start() {
        server.async_connect(Loopback(proxy.m_serverPort),
                             [self = shared_from_this()](asio::error_code error) {
                                 self->connectTimer.cancel();
                                 // The timer may have closed the link already, and its sockets
                                 // must not be used again then.
                                 if (!self->open)
                                     return;
                                 if (error)
                                     return self->Close();
                                 self->server.set_option(tcp::no_delay(true), error);
                                 self->Read(self->up);
                                 self->Read(self->down);
                             });
        connectTimer.expires_after(kConnectPatience);
        connectTimer.async_wait([self = shared_from_this()](asio::error_code error) {
            // A cancelled timer also calls back, but with an error, so only a wait that ran out
            // closes the link.
            if (!error)
                self->Close();
        });
    }

    void Read(Pump& pump) {
        asio::async_read(pump.from, asio::buffer(pump.head),
                         [self = shared_from_this(), &pump](asio::error_code error, size_t) {
                             // A stream that ends inside a head or body comes here too: the
                             // incomplete frame is dropped and only the end is passed on.
                             if (error)
                                 return self->Ended(pump);
                             pump.body.resize(static_cast<size_t>(XFrame::ReadHead(pump.head)->bodyLength));
                             self->ReadBody(pump);
                         });
    }

    void ReadBody(Pump& pump) {
        asio::async_read(
            pump.from, asio::buffer(pump.body),
            [self = shared_from_this(), &pump](asio::error_code error, size_t) {
                if (error)
                    return self->Ended(pump);
                // The head goes out as it was read, so bytes that Frame does not keep still reach
                // the other end unchanged.
                Bytes wire(pump.head.begin(), pump.head.end());
                wire.insert(wire.end(), pump.body.begin(), pump.body.end());
                self->Hold(pump, Frame{XFrame::ReadHead(pump.head)->msgId, pump.body}, std::move(wire));
                // The next read reuses head and body, which is possible because Hold has been
                // given copies. Reading goes on while earlier frames still wait.
                self->Read(pump);
            });
    }

    void Hold(Pump& pump, Frame frame, Bytes wire) {
        // The options are fixed when a frame is held, so a later SetOptions leaves waiting frames
        // alone. Order wins over delay: if a frame is due at 500 ms and the next, held without
        // delay, at 100 ms, the second still waits for the first.
        const Options options = proxy.CurrentOptions();
        pump.held.push_back({.due = Clock::now() + options.delay,
                             .frame = std::move(frame),
                             .wire = std::move(wire),
                             .pieces = std::max(options.pieces, 1),
                             .piecePause = options.piecePause,
                             .copies = pump.way == Way::ToClient && options.repeatToClients ? 2 : 1});
        WriteNext(pump);
    }

    /// The end closes the link after the frames that came before it, held as long as they are.
    void Ended(Pump& pump) {
        if (!open)
            return;
        pump.held.push_back({.due = Clock::now() + proxy.CurrentOptions().delay, .end = true});
        WriteNext(pump);
    }

    void WriteNext(Pump& pump) {
        // Called after each arrival and each finished frame; the writing flag lets just one of
        // these start the front frame, so two writes never mix on one socket.
        if (!open || pump.writing || pump.held.empty())
            return;
        pump.writing = true;
        pump.timer.expires_at(pump.held.front().due);
        pump.timer.async_wait([self = shared_from_this(), &pump](asio::error_code error) {
            if (error || !self->open)
                return;
            const Pump::Held& next = pump.held.front();
            // The end of one direction closes both, so frames still waiting the other way are not
            // delivered.
            if (next.end)
                return self->Close();
            // Recorded when due, before the first byte goes out, and once even if the frame is
            // sent twice.
            self->proxy.Record(self->index, pump.way, next.frame);
            // No more pieces than bytes, so that none is empty: 50 pieces asked of a 20-byte frame
            // become 20.
            pump.pieces =
                static_cast<int>(std::min<size_t>(static_cast<size_t>(next.pieces), next.wire.size()));
            pump.piece = 0;
            pump.copy = 0;
            self->WritePiece(pump);
        });
    }

    void WritePiece(Pump& pump) {
        const Bytes& wire = pump.held.front().wire;
        // Multiplying before dividing spreads the remainder and makes each piece start where the
        // last one ended. Ten bytes in 3 pieces have the bounds 0, 3, 6 and 10, thus 3, 3 and 4
        // bytes.
        const size_t from = wire.size() * static_cast<size_t>(pump.piece) / static_cast<size_t>(pump.pieces);
        const size_t to =
            wire.size() * static_cast<size_t>(pump.piece + 1) / static_cast<size_t>(pump.pieces);
        asio::async_write(pump.to, asio::buffer(wire.data() + from, to - from),
                          [self = shared_from_this(), &pump](asio::error_code error, size_t) {
                              if (error)
                                  return self->Close();
                              if (self->open)
                                  self->Written(pump);
                          });
    }

    void Written(Pump& pump) {
        if (++pump.piece < pump.pieces) {
            // The pause lies between the pieces of one copy; a second copy follows the first
            // without one.
            pump.timer.expires_after(pump.held.front().piecePause);
            pump.timer.async_wait([self = shared_from_this(), &pump](asio::error_code error) {
                if (!error && self->open)
                    self->WritePiece(pump);
            });
            return;
        }
        pump.piece = 0;
        if (++pump.copy < pump.held.front().copies)
            return WritePiece(pump);
        // Removed only after the last copy, because the writes take their bytes straight from the
        // front element.
        pump.held.pop_front();
        pump.writing = false;
        WriteNext(pump);
    }

    // The frames held stay until the link is gone: a write under way may still refer to one.
    void Close() {
        if (!open)
            return;
        // Set first, since callbacks that had already succeeded may still be queued and check it.
        // Closing the sockets and cancelling the timers make the pending ones return with errors,
        // and as they let go of their pointers the link is freed.
        open = false;
        asio::error_code ignored;
        client.close(ignored);
        server.close(ignored);
        up.timer.cancel();
        down.timer.cancel();
        connectTimer.cancel();
    }

    FrameProxy& proxy;
    const size_t index;
    tcp::socket client;
    tcp::socket server;
    Pump up;
    Pump down;
    asio::steady_timer connectTimer;
    bool open = true;
};

FrameProxy::FrameProxy(int serverPort) : FrameProxy(serverPort, Options{}) {}

FrameProxy::FrameProxy(int serverPort, const Options& options)
    : m_acceptor(m_io, Loopback(0)),
      m_serverPort(serverPort),
      m_port(m_acceptor.local_endpoint().port()),
      m_options(options) {
    // The first accept is set up before the thread exists, so two threads never use the acceptor
    // at once.
    Accept();
    m_thread = std::thread([this] { m_io.run(); });
}

FrameProxy::~FrameProxy() {
    m_work.reset();
    // Makes run return without waiting for open links. The join then ensures that no callback is
    // still using the proxy when its members go.
    m_io.stop();
    m_thread.join();
}

FrameProxy::Options FrameProxy::CurrentOptions() const {
    const std::lock_guard lock(m_mutex);
    return m_options;
}

void FrameProxy::SetOptions(const Options& options) {
    const std::lock_guard lock(m_mutex);
    m_options = options;
}

size_t FrameProxy::Links() const {
    const std::lock_guard lock(m_mutex);
    return m_seen.size();
}

bool FrameProxy::AwaitLinks(size_t count, std::chrono::milliseconds patience) const {
    std::unique_lock lock(m_mutex);
    // The condition is checked before waiting, so links taken earlier count. False means that the
    // time ran out.
    return m_linked.wait_for(lock, patience, [&] { return m_seen.size() >= count; });
}

// Returns a copy, because the proxy's thread may go on adding frames. An unknown link makes at
// throw std::out_of_range.
std::vector<FrameProxy::Frame> FrameProxy::Seen(size_t link, Way way) const {
    const std::lock_guard lock(m_mutex);
    const Traffic& traffic = m_seen.at(link);
    return way == Way::ToServer ? traffic.toServer : traffic.toClient;
}

void FrameProxy::Inject(size_t link, int32_t msgId, ByteSpan body) {
    // Only an index never taken is an error; for a link that has since closed, the frame is
    // silently dropped.
    if (link >= Links())
        throw std::out_of_range("The proxy has taken no link " + std::to_string(link) + ".");
    OnThread([this, link, wire = XFrame::Encode(msgId, body),
              frame = Frame{msgId, Bytes(body.begin(), body.end())}] {
        // The index is valid here although Links counts m_seen: the accept callback fills both
        // lists before the thread can turn to this work.
        const std::shared_ptr<Link> target = m_links[link].lock();
        if (target && target->open)
            target->Hold(target->down, frame, wire);
    });
}

void FrameProxy::InjectToAll(int32_t msgId, ByteSpan body) {
    OnThread(
        [this, wire = XFrame::Encode(msgId, body), frame = Frame{msgId, Bytes(body.begin(), body.end())}] {
            for (const std::weak_ptr<Link>& link : m_links) {
                if (const std::shared_ptr<Link> target = link.lock(); target && target->open)
                    target->Hold(target->down, frame, wire);
            }
        });
}

void FrameProxy::CutAll() {
    OnThread([this] {
        for (const std::weak_ptr<Link>& link : m_links) {
            if (const std::shared_ptr<Link> target = link.lock())
                target->Close();
        }
    });
}

void FrameProxy::Accept() {
    m_acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
        // An aborted accept ends the chain; after other errors, as after a client, Accept sets up
        // the next one.
        if (error == asio::error::operation_aborted)
            return;
        if (!error) {
            socket.set_option(tcp::no_delay(true), error);
            size_t index = 0;
            {
                const std::lock_guard lock(m_mutex);
                // The same number serves as the position in m_seen and in m_links, so both must
                // grow together, once per client.
                index = m_seen.size();
                m_seen.emplace_back();
            }
            const auto link = std::make_shared<Link>(*this, index, std::move(socket));
            // Only a weak pointer is kept: once Start has returned, the link lives through its own
            // callbacks.
            m_links.push_back(link);
            m_linked.notify_all();
            link->Start();
        }
        Accept();
    });
}

// The thread shares the task, so that one that comes late after the caller gave up still has what it needs;
// the work holds copies of everything but the proxy, and the proxy stops the thread before it goes.
void FrameProxy::OnThread(const std::function<void()>& work) {
    // Must not be called on the proxy's own thread, which would wait here for work that only it
    // can run.
    auto task = std::make_shared<std::packaged_task<void()>>(work);
    std::future<void> done = task->get_future();
    asio::post(m_io, [task] { (*task)(); });
    if (done.wait_for(kPatience) != std::future_status::ready)
        throw std::runtime_error("The proxy's thread did not get to the work in time.");
    // Passes on to the caller an exception thrown by the work.
    done.get();
}

void FrameProxy::Record(size_t link, Way way, const Frame& frame) {
    const std::lock_guard lock(m_mutex);
    Traffic& traffic = m_seen.at(link);
    (way == Way::ToServer ? traffic.toServer : traffic.toClient).push_back(frame);
}

}  // namespace Zorlo::Testing
