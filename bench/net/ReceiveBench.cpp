// Small frames received on the loopback address: the client's own road, from the socket through the network
// thread and the network manager's queue to a handler.
//
// Receive: beside a bare loop that reads the same bytes and parses each frame's message, a peer on a thread
// of its own writes the frames as fast as the socket takes them. Each iteration runs the bare loop and then
// the client; the time is the client's, from its first message to its last.
//
// ReceiveAtFrameRate: the main thread runs frames at 60 a second, and after each frame's step the peer
// writes the next batch of frames, which the step of the frame after is to dispatch whole. What the main
// thread spends on a message is its step's processor time, less that of a step without messages (the
// medians of each); `late_msgs` counts the messages that a later step dispatched, and the allocations are
// counted on the main thread and on the network thread. PooledChatParse is the network thread's parse of a
// chat message alone.
#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
#include "net/NetIo.h"
#include "net/NetworkMgr.h"
#include "net/XFrame.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"
#include "net/proto/vemra/Chat.pb.h"
#include "net/proto/vemra/Commands.pb.h"
#include "support/AllocationCounter.h"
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

/// Connects the client's main connection to the peer on `port`, stepping the manager until it is alive or
/// patience runs out. False if it never came alive.
bool ConnectMain(NetworkMgr& manager, Engine::SteppedClock& clock, int32_t port) {
    manager.ConnectToServer(Testing::FramePeer::kAddress, port, "", XConnectType::SOCKET_MAIN, nullptr);
    clock.SetStep(kFirstConnectTry);
    Engine::Loop::Step();
    StepManager(manager);
    const Stopwatch::time_point start = Stopwatch::now();
    while (!manager.IsAlive(XConnectType::SOCKET_MAIN, "", 0) && Stopwatch::now() - start < kPatience) {
        std::this_thread::yield();
        StepManager(manager);
    }
    return manager.IsAlive(XConnectType::SOCKET_MAIN, "", 0);
}

ReceiveRun ThroughNetworkMgr(const Bytes& frames) {
    Sender sender(frames);
    // The session goes, and so closes its connection, before the peer is joined.
    const ScopeExit ended(&FreshProcessState);
    Engine::SteppedClock& clock = StartClient();
    Handler handler;
    NetworkMgr& manager = XInterface::NetworkMgr();
    if (!ConnectMain(manager, clock, sender.Port()))
        return {.fault = "The client did not connect to the peer."};

    const Stopwatch::time_point start = Stopwatch::now();
    const auto isLate = [&start] { return Stopwatch::now() - start > kPatience; };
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

// At 60 frames a second: a batch of frames is written after each frame's step, and the next step dispatches
// it. The first frames fill the pools and are not counted.

constexpr std::chrono::nanoseconds kFrame = Engine::SteppedClock::kSixtiethOfASecond;
constexpr int32_t kIdleFrames = 60;
constexpr int32_t kWarmFrames = 30;
constexpr int32_t kBusyFrames = 240;

int64_t ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

double Median(std::vector<int64_t> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return static_cast<double>(*middle);
}

/// The network thread's allocations so far, asked of the thread itself.
uint64_t NetworkThreadAllocations() {
    std::promise<uint64_t> count;
    asio::post(NetIo::Instance().Context(), [&count] { count.set_value(ThreadAllocations()); });
    return count.get_future().get();
}

/// A peer that writes the next batch of frames each time it is asked to.
class BatchSender {
public:
    /// Batch n is the bytes from ends[n - 1] (or 0) to ends[n].
    BatchSender(const Bytes& frames, const std::vector<size_t>& ends)
        : m_frames(frames), m_ends(ends), m_thread([this] { Serve(); }) {}
    BatchSender(const BatchSender&) = delete;
    BatchSender& operator=(const BatchSender&) = delete;
    ~BatchSender() {
        {
            const std::scoped_lock lock(m_lock);
            m_ended = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    int32_t Port() const { return m_peer.Port(); }
    void SendNextBatch() {
        {
            const std::scoped_lock lock(m_lock);
            ++m_asked;
        }
        m_changed.notify_all();
    }

private:
    void Serve() {
        try {
            m_peer.Accept();
            for (size_t sent = 0;; ++sent) {
                std::unique_lock lock(m_lock);
                if (!m_changed.wait_for(lock, kPatience, [&] { return m_ended || m_asked > sent; }) ||
                    m_ended)
                    return;
                lock.unlock();
                if (sent >= m_ends.size())
                    return;
                const size_t start = sent == 0 ? 0 : m_ends[sent - 1];
                m_peer.Send(ByteSpan(m_frames.data() + start, m_ends[sent] - start));
            }
        } catch (const std::exception& error) {
            XLog::LogError("The benchmark's peer: ", error);
        }
    }

    const Bytes& m_frames;
    const std::vector<size_t>& m_ends;
    Testing::FramePeer m_peer;
    std::mutex m_lock;
    std::condition_variable m_changed;
    size_t m_asked = 0;
    bool m_ended = false;
    std::thread m_thread;
};

/// What the peer sends at the frame rate: the core protocol's heartbeat reply, which the session handles as
/// well as the benchmark; a lockstep battle's frame of the battle protocol; or a chat message of the game
/// protocol, which the hot-update layer registers by its class's name.
/// The benchmark's handler is the only one of the last two.
enum class Sent { HeartBeatReply, BattleFrame, ChatMessage };

constexpr int32_t kBattleId = 7'345;

Vemra::ChatInfoMsgRes ChatMessage(int32_t index) {
    Vemra::ChatInfoMsgRes message;
    Vemra::ChatInfoMsg& info = *message.add_chatinfos();
    info.set_chatinfoid(index);
    info.set_sendtime(int64_t{kFirstServerSec} * 1000 + index);
    Vemra::ChatUserMsg& user = *info.add_usermsg();
    user.set_userid(40'000 + index % 7);
    user.set_username("Commander of the northern ford");
    user.set_chatcontent("Hold the bridge until the second bell, then fall back to the mill.");
    return message;
}

Bytes SentFrame(Sent sent, int32_t index) {
    switch (sent) {
        case Sent::HeartBeatReply: {
            Proto::HeartBeatResp reply;
            reply.set_serversec(kFirstServerSec + index);
            return Testing::FramePeer::Framed(Proto::CmdHeartBeatResp, SerializeProto(reply));
        }
        case Sent::BattleFrame: {
            ZProto::PvpFrameRes frame;
            frame.set_frameno(index);
            frame.set_uniqueid(kBattleId);
            return Testing::FramePeer::Framed(ZProto::CmdPvpFrameGame, SerializeProto(frame));
        }
        case Sent::ChatMessage: break;
    }
    return Testing::FramePeer::Framed(Vemra::CmdChatRecvChatInfo, SerializeProto(ChatMessage(index)));
}

/// Takes the messages of the batches in order, and counts those that came later than the step after their
/// batch was written.
class BatchHandler {
public:
    BatchHandler(Sent sent, int32_t batch) : m_batch(batch) {
        switch (sent) {
            case Sent::HeartBeatReply: XProto::Register(m_onReply, XConnectType::SOCKET_MAIN); break;
            case Sent::BattleFrame: XProto::Register(m_onFrame, XConnectType::SOCKET_MAIN); break;
            case Sent::ChatMessage: XProto::Register(m_onChat, XConnectType::SOCKET_MAIN); break;
        }
    }
    BatchHandler(const BatchHandler&) = delete;
    BatchHandler& operator=(const BatchHandler&) = delete;
    ~BatchHandler() {
        XProto::Unregister(m_onReply, XConnectType::SOCKET_MAIN);
        XProto::Unregister(m_onFrame, XConnectType::SOCKET_MAIN);
        XProto::Unregister(m_onChat, XConnectType::SOCKET_MAIN);
    }

    /// The step about to run; batch n is written after step n.
    int32_t step = 0;
    int64_t count = 0;
    int64_t late = 0;
    bool inOrder = true;

private:
    void OnReply(int32_t msgId, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
        Take(msgId == Proto::CmdHeartBeatResp && reply->serversec() == kFirstServerSec + count);
    }

    void OnFrame(int32_t msgId, const std::shared_ptr<ZProto::PvpFrameRes>& frame) {
        Take(msgId == ZProto::CmdPvpFrameGame && frame->frameno() == count && frame->uniqueid() == kBattleId);
    }

    void OnChat(int32_t msgId, const std::shared_ptr<Vemra::ChatInfoMsgRes>& chat) {
        Take(msgId == Vemra::CmdChatRecvChatInfo && chat->chatinfos_size() == 1 &&
             chat->chatinfos(0).chatinfoid() == count && chat->chatinfos(0).usermsg_size() == 1);
    }

    void Take(bool isExpected) {
        inOrder = inOrder && isExpected;
        if (step > count / m_batch + 1)
            ++late;
        ++count;
    }

    const int32_t m_batch;
    const ProtoCallbackOf<Proto::HeartBeatResp> m_onReply = Bind<&BatchHandler::OnReply>(*this);
    const ProtoCallbackOf<ZProto::PvpFrameRes> m_onFrame = Bind<&BatchHandler::OnFrame>(*this);
    const ProtoCallbackOf<Vemra::ChatInfoMsgRes> m_onChat = Bind<&BatchHandler::OnChat>(*this);
};

/// The frames of every batch one after the other, and where each batch ends.
Bytes BatchFrames(Sent sent, int32_t batch, int32_t count, std::vector<size_t>& ends) {
    Bytes frames;
    for (int32_t index = 0; index < count; ++index) {
        const Bytes frame = SentFrame(sent, index);
        frames.insert(frames.end(), frame.begin(), frame.end());
        if ((index + 1) % batch == 0)
            ends.push_back(frames.size());
    }
    return frames;
}

/// The chat message's class under its id, with the parser that the hot-update layer gives a generated class
/// that it names.
void PrepareChatMessage() {
    const google::protobuf::Message& prototype = Vemra::ChatInfoMsgRes::default_instance();
    XProto::PrepareProto(Vemra::CmdChatRecvChatInfo, MessageClass{prototype.GetDescriptor()->full_name()},
                         XProto::PooledParser(prototype));
}

/// Per iteration: kIdleFrames without messages, then kWarmFrames and kBusyFrames with `range(1)` messages
/// each, of the kind `range(0)`.
void ReceiveAtFrameRate(benchmark::State& state) {
    FreshProcessState();
    const auto sent = static_cast<Sent>(state.range(0));
    const auto batch = static_cast<int32_t>(state.range(1));
    const int32_t batches = kWarmFrames + kBusyFrames;
    std::vector<size_t> ends;
    const Bytes frames = BatchFrames(sent, batch, batch * batches, ends);
    std::vector<int64_t> idleNs, busyNs;
    int64_t messages = 0, late = 0;
    uint64_t mainAllocations = 0, networkAllocations = 0, idleAllocations = 0;
    for (auto _ : state) {
        BatchSender sender(frames, ends);
        const ScopeExit ended(&FreshProcessState);
        Engine::SteppedClock& clock = StartClient();
        XProto::InitOldProtos();
        PrepareChatMessage();
        BatchHandler handler(sent, batch);
        NetworkMgr& manager = XInterface::NetworkMgr();
        if (!ConnectMain(manager, clock, sender.Port())) {
            state.SkipWithError("The client did not connect to the peer.");
            break;
        }

        const Stopwatch::time_point start = Stopwatch::now();
        uint64_t networkAtStart = 0;
        for (int32_t frame = 0; frame < kIdleFrames + batches + 1; ++frame) {
            std::this_thread::sleep_until(start + frame * kFrame);
            const bool isIdle = frame < kIdleFrames;
            const bool isCounted = frame > kIdleFrames + kWarmFrames;
            if (frame == kIdleFrames + kWarmFrames + 1)
                networkAtStart = NetworkThreadAllocations();
            handler.step = frame - kIdleFrames;
            const uint64_t allocationsBefore = ThreadAllocations();
            const int64_t before = ThreadCpuNs();
            StepManager(manager);
            const int64_t spent = ThreadCpuNs() - before;
            const uint64_t allocated = ThreadAllocations() - allocationsBefore;
            if (isIdle) {
                idleNs.push_back(spent);
                idleAllocations += allocated;
            } else if (isCounted) {
                busyNs.push_back(spent);
                mainAllocations += allocated;
            }
            if (frame >= kIdleFrames && frame < kIdleFrames + batches)
                sender.SendNextBatch();
        }
        networkAllocations += NetworkThreadAllocations() - networkAtStart;
        if (!handler.inOrder || handler.count != int64_t{batch} * batches) {
            state.SkipWithError("The client took a message out of order, a damaged one, or not every one.");
            break;
        }
        messages += int64_t{batch} * kBusyFrames;
        late += handler.late;
    }
    // Medians, which a step that the machine's other work slowed does not move.
    const double iterations = static_cast<double>(state.iterations());
    const double idleStepNs = Median(idleNs);
    const double busyStepNs = Median(busyNs);
    const double perMessage = messages > 0 ? 1.0 / static_cast<double>(messages) : 0;
    state.counters["main_ns/msg"] = (busyStepNs - idleStepNs) / batch;
    state.counters["step_us"] = busyStepNs / 1000;
    state.counters["idle_step_us"] = idleStepNs / 1000;
    state.counters["main_allocs/msg"] = static_cast<double>(mainAllocations) * perMessage;
    state.counters["idle_allocs/step"] = static_cast<double>(idleAllocations) / (kIdleFrames * iterations);
    state.counters["net_allocs/msg"] = static_cast<double>(networkAllocations) * perMessage;
    state.counters["late_msgs"] = static_cast<double>(late);
}
BENCHMARK(ReceiveAtFrameRate)
    ->ArgNames({"sent", "batch"})
    ->ArgsProduct({{0, 1, 2}, {10, 100}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The network thread's parse of one chat message into the pool's objects, given back before the next.
void PooledChatParse(benchmark::State& state) {
    FreshProcessState();
    const Bytes body = SerializeProto(ChatMessage(5));
    const MessageParser parser = XProto::PooledParser(Vemra::ChatInfoMsgRes::default_instance());
    (void)parser(body);
    const AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(parser(body));
}
BENCHMARK(PooledChatParse);

}  // namespace
}  // namespace Zorlo::Bench
