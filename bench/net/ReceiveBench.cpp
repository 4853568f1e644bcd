// Small frames received on the loopback address: the client's own road, from the socket through the network
// thread and the network manager's queue to a handler, beside a bare loop that reads the same bytes and
// parses each frame's message. A peer on a thread of its own writes the frames as fast as the socket takes
// them. Each iteration runs the bare loop and then the client; the time is the client's, from its first
// message to its last.
#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Loop.h"
#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskRunner.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
#include "net/NetworkMgr.h"
#include "net/XFrame.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"
#include "support/CoreStep.h"
#include "support/FramePeer.h"

namespace Zorlo::Bench {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int32_t kFrames = 200'000;
/// The first reply's server clock, in seconds; each later one is a second on. Six bytes of body each.
constexpr int32_t kFirstServerSec = 1'700'000'000;
/// The bare loop's buffer: as large as the client's receive buffer starts.
constexpr size_t kReadBuffer = 16 * 1024;
/// A run that takes longer has failed.
constexpr std::chrono::seconds kPatience{60};
/// The wait before a new session's first connect try, on the frame clock.
constexpr std::chrono::seconds kFirstConnectTry{10};

double SecondsBetween(Stopwatch::time_point start, Stopwatch::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

/// As a new process: the state that earlier benchmarks or runs left is gone, and their threads are joined.
void FreshProcessState() {
    Engine::TaskRunner::Instance().StopAll();
    ResetProcessWideState();
}

/// Every frame, one after the other, as a server writes them: heartbeat replies whose clock counts up.
Bytes AllFrames() {
    Bytes frames;
    Proto::HeartBeatResp reply;
    for (int32_t index = 0; index < kFrames; ++index) {
        reply.set_serversec(kFirstServerSec + index);
        const Bytes frame = Testing::FramePeer::Framed(Proto::CmdHeartBeatResp, SerializeProto(reply));
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    return frames;
}

/// A peer on the loopback address, on its own thread: it takes one client and, once told to go, writes it
/// every frame in one write. Make it before the client, so that the client has closed its end, and so
/// ended any write that it holds up, before this joins its thread.
class Sender {
public:
    explicit Sender(const Bytes& frames) : m_thread([this, &frames] { Serve(frames); }) {}
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    ~Sender() {
        Release(false);
        m_thread.join();
    }

    int32_t Port() const { return m_peer.Port(); }
    /// Starts the writing once the client is there.
    void Go() { Release(true); }

private:
    void Release(bool go) {
        const std::scoped_lock lock(m_lock);
        if (!m_released) {
            m_released = true;
            m_go = go;
        }
        m_changed.notify_all();
    }

    // A client that never comes ends the accept with an error, after the peer's own wait.
    void Serve(const Bytes& frames) {
        try {
            m_peer.Accept();
            std::unique_lock lock(m_lock);
            if (!m_changed.wait_for(lock, kPatience, [this] { return m_released; }) || !m_go)
                return;
            lock.unlock();
            m_peer.Send(frames);
        } catch (const std::exception& error) {
            // The client tells of the frames that did not come.
            XLog::LogError("The benchmark's peer: ", error);
        }
    }

    Testing::FramePeer m_peer;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_released = false;
    bool m_go = false;
    std::thread m_thread;
};

/// When the first and the last of the frames were handled, or why they were not.
struct ReceiveRun {
    Stopwatch::time_point first;
    Stopwatch::time_point last;
    int64_t steps = 0;  ///< The client's: manager steps from the go to the last message.
    std::string fault;
};

/// Notes each message that it is given, and that they come whole and in order.
class Tally {
public:
    /// False once a message came out of order or damaged.
    bool Take(int32_t msgId, int32_t serverSec) {
        m_inOrder = m_inOrder && msgId == Proto::CmdHeartBeatResp && serverSec == kFirstServerSec + m_count;
        // Only the two ends read the clock, which costs about a third of a bare parse.
        if (m_count == 0)
            m_run.first = Stopwatch::now();
        if (++m_count == kFrames)
            m_run.last = Stopwatch::now();
        return m_inOrder;
    }

    bool IsComplete() const { return m_count >= kFrames; }

    ReceiveRun Result(const char* what) {
        if (!m_inOrder)
            m_run.fault = std::string(what) + " took a message out of order, or a damaged one.";
        else if (m_count != kFrames)
            m_run.fault = std::string(what) + " took " + std::to_string(m_count) + " messages, not " +
                          std::to_string(kFrames) + ".";
        return m_run;
    }

    ReceiveRun& Run() { return m_run; }

private:
    ReceiveRun m_run;
    int32_t m_count = 0;
    bool m_inOrder = true;
};

// The baseline: blocking reads into one buffer, each frame cut by its header's length and its body parsed
// into a new message, until every frame has been parsed.

ReceiveRun ReadAndParse(const Bytes& frames) {
    Tally tally;
    Sender sender(frames);
    try {
        asio::io_context context;
        asio::ip::tcp::socket socket(context);
        socket.connect(
            {asio::ip::make_address(Testing::FramePeer::kAddress), static_cast<uint16_t>(sender.Port())});
        sender.Go();
        Bytes buffer(kReadBuffer);
        size_t unreadStart = 0;
        size_t unreadEnd = 0;
        while (!tally.IsComplete()) {
            // What is left is the start of a frame: it goes to the front.
            std::copy(buffer.begin() + static_cast<ptrdiff_t>(unreadStart),
                      buffer.begin() + static_cast<ptrdiff_t>(unreadEnd), buffer.begin());
            unreadEnd -= unreadStart;
            unreadStart = 0;
            unreadEnd += socket.read_some(asio::buffer(buffer.data() + unreadEnd, buffer.size() - unreadEnd));
            for (;;) {
                const ByteSpan unread(buffer.data() + unreadStart, unreadEnd - unreadStart);
                const std::optional<XFrame::Head> head = XFrame::ReadHead(unread);
                const size_t frameSize =
                    head ? static_cast<size_t>(XFrame::HEAD_SIZE) + static_cast<size_t>(head->bodyLength) : 0;
                if (!head || unread.size() < frameSize)
                    break;
                const auto message = std::make_shared<Proto::HeartBeatResp>();
                if (!message->ParseFromArray(unread.data() + XFrame::HEAD_SIZE, head->bodyLength) ||
                    !tally.Take(head->msgId, message->serversec()))
                    return tally.Result("The bare loop");
                unreadStart += frameSize;
            }
        }
    } catch (const std::exception& error) {
        ReceiveRun run = tally.Result("The bare loop");
        run.fault += std::string(" ") + error.what();
        return run;
    }
    return tally.Result("The bare loop");
}

// The measured road: the network manager's session on the main connection, connected to the peer, and a
// handler of the message; the main thread steps the manager as a frame does, without pause, until the
// handler has had every message.

/// The framework's boot object on a stepped clock, as the network's tests have it.
Engine::SteppedClock& StartClient() {
    auto owned = std::make_unique<Engine::SteppedClock>();
    Engine::SteppedClock& clock = *owned;
    Engine::Time::SetClock(std::move(owned));
    XLog::Init("bench", kAllLogLevels, {Programmer::SYS, Programmer::XDK}, LogSetting::EnableToEngineLogger);
    Engine::SceneObject& boot = Engine::SceneObject::Create("Boot");
    XInterface::DoGamePrepare(boot.AddComponent<Testing::CoreStep>());
    XObject::DontDestroyOnLoad(boot);
    XInterface::GameEngine().BecomeReady();
    XProto::InitZorlProtos();
    return clock;
}

class Handler {
public:
    Handler() { XProto::Register(m_callback, XConnectType::SOCKET_MAIN); }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    ~Handler() { XProto::Unregister(m_callback, XConnectType::SOCKET_MAIN); }

    Tally tally;

private:
    void OnReply(int32_t msgId, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
        tally.Take(msgId, reply->serversec());
    }

    const ProtoCallbackOf<Proto::HeartBeatResp> m_callback = Bind<&Handler::OnReply>(*this);
};

void StepManager(NetworkMgr& manager) {
    manager.OnRun();
    manager.OnRunLater();
}

ReceiveRun ThroughNetworkMgr(const Bytes& frames) {
    Sender sender(frames);
    // The session goes, and so closes its connection, before the peer is joined.
    const ScopeExit ended(&FreshProcessState);
    Engine::SteppedClock& clock = StartClient();
    Handler handler;
    NetworkMgr& manager = XInterface::NetworkMgr();
    manager.ConnectToServer(Testing::FramePeer::kAddress, sender.Port(), "", XConnectType::SOCKET_MAIN,
                            nullptr);
    clock.SetStep(kFirstConnectTry);
    Engine::Loop::Step();
    StepManager(manager);

    const Stopwatch::time_point start = Stopwatch::now();
    const auto isLate = [&start] { return Stopwatch::now() - start > kPatience; };
    while (!manager.IsAlive(XConnectType::SOCKET_MAIN, "", 0) && !isLate()) {
        std::this_thread::yield();
        StepManager(manager);
    }
    if (!manager.IsAlive(XConnectType::SOCKET_MAIN, "", 0))
        return {.fault = "The client did not connect to the peer."};

    sender.Go();
    int64_t steps = 0;
    while (!handler.tally.IsComplete() && !isLate()) {
        StepManager(manager);
        ++steps;
    }
    handler.tally.Run().steps = steps;
    return handler.tally.Result("The client");
}

/// Each iteration is the bare loop, then the client, on fresh connections.
void Receive(benchmark::State& state) {
    FreshProcessState();
    const Bytes frames = AllFrames();
    double bareSeconds = 0;
    double seconds = 0;
    double steps = 0;
    for (auto _ : state) {
        const ReceiveRun bare = ReadAndParse(frames);
        const ReceiveRun run = bare.fault.empty() ? ThroughNetworkMgr(frames) : bare;
        if (!run.fault.empty()) {
            state.SkipWithError(run.fault.c_str());
            break;
        }
        bareSeconds += SecondsBetween(bare.first, bare.last);
        seconds += SecondsBetween(run.first, run.last);
        steps += static_cast<double>(run.steps);
        state.SetIterationTime(SecondsBetween(run.first, run.last));
    }
    using Counter = benchmark::Counter;
    const auto intervals = static_cast<double>(kFrames - 1) * static_cast<double>(state.iterations());
    state.counters["bare_msgs/s"] = bareSeconds > 0 ? intervals / bareSeconds : 0;
    state.counters["msgs/s"] = seconds > 0 ? intervals / seconds : 0;
    state.counters["ratio"] = seconds > 0 ? bareSeconds / seconds : 0;
    state.counters["msgs/step"] =
        steps > 0 ? static_cast<double>(kFrames) * static_cast<double>(state.iterations()) / steps : 0;
    state.counters["bytes"] = Counter(static_cast<double>(frames.size()));
}
BENCHMARK(Receive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zorlo::Bench
