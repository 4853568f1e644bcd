#include "net/NetworkMgr.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>

#include <atomic>
#include <deque>
#include <variant>

#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "net/CmdFace.h"
#include "net/NetIo.h"
#include "net/NetWindowHooks.h"
#include "net/XBattleSession.h"
#include "net/XChatSession.h"
#include "net/XGameSession.h"
#include "net/XLoginSession.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"

namespace Zorlo {

/// Received messages, and the marks that wait behind them: first in, first out, filled by any thread and
/// emptied by the main thread. They lie in a ring of slots in their order, which the main thread reads one
/// after the other. The producers fill it under a lock of their own, which the main thread takes only after
/// the ring has overflowed: what finds it full waits in a list behind it, and every later record joins the
/// list until the main thread has moved them all into the ring, so that the order holds. The main thread
/// frees the slots that it has emptied once a frame, so that the producers read its end of the ring once a
/// frame too. Only a queue longer than the ring allocates.
struct NetworkMgr::Queue {
    /// A mark is rare, and held apart, so that a slot stays small.
    using Record = std::variant<std::monostate, CmdNetMsg, std::unique_ptr<Action>>;

    /// Four connections' worth of a queue that is not deep yet.
    static constexpr uint64_t kSlots = 4 * kDeepQueue;

    Queue() : slots(std::make_unique<Record[]>(kSlots)) {}
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    /// The records, moved out, one after the other, with no other producer's between them.
    template <class Each>
    void PutAll(std::span<Each> records) {
        if (records.empty())
            return;
        const std::scoped_lock lock(putLock);
        const uint64_t end = written.load(std::memory_order_relaxed);
        if (overflow.empty() && end + records.size() - freed.load(std::memory_order_acquire) <= kSlots) {
            for (size_t index = 0; index < records.size(); ++index)
                slots[(end + index) % kSlots] = std::move(records[index]);
            written.store(end + records.size(), std::memory_order_release);
            return;
        }
        for (Each& record : records)
            overflow.emplace_back(std::move(record));
        isOverflowing.store(true, std::memory_order_release);
    }

    /// The consumer's: the oldest record, in the slot that it was put in, which stays the consumer's while
    /// it is held: a dispatch reads it there, and may take and free the ones after it meanwhile.
    class Held {
    public:
        explicit Held(Queue& queue) : m_queue(queue), m_record(queue.TakeSlot()) {
            if (m_record && m_queue.holding++ == 0)
                m_queue.heldFrom = m_queue.next - 1;
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() {
            if (!m_record)
                return;
            *m_record = std::monostate();
            --m_queue.holding;
        }

        /// False when the queue was empty.
        explicit operator bool() const { return m_record != nullptr; }
        Record& operator*() const { return *m_record; }

    private:
        Queue& m_queue;
        Record* const m_record;
    };

    /// The consumer's: the slots that it has taken from and holds no more may be filled again.
    void Free() { freed.store(Unfree(), std::memory_order_release); }

    /// The consumer's: the oldest slot that it has not emptied, held or not taken yet.
    uint64_t Unfree() const { return holding > 0 ? heldFrom : next; }

    bool DropOldest() { return static_cast<bool>(Held(*this)); }

    /// The oldest slot that holds a record, which is then counted taken; null when there is none.
    Record* TakeSlot() {
        if (next == seen) {
            seen = written.load(std::memory_order_acquire);
            if (next == seen && isOverflowing.load(std::memory_order_acquire))
                Refill();
            if (next == seen)
                return nullptr;
        }
        return &slots[next++ % kSlots];
    }

    /// The consumer's, once the ring is empty: the records that waited behind it go into it.
    void Refill() {
        const std::scoped_lock lock(putLock);
        uint64_t end = written.load(std::memory_order_relaxed);
        while (!overflow.empty() && end - Unfree() < kSlots) {
            slots[end++ % kSlots] = std::move(overflow.front());
            overflow.pop_front();
        }
        isOverflowing.store(!overflow.empty(), std::memory_order_relaxed);
        written.store(end, std::memory_order_release);
        seen = end;
    }

    const std::unique_ptr<Record[]> slots;

    // The producers'; the consumer reads `written` once it has caught up with what it saw of it.
    alignas(64) std::mutex putLock;     ///< Guards overflow, and orders the producers' records.
    std::atomic<uint64_t> written = 0;  ///< Records ever put in the ring.
    std::atomic<bool> isOverflowing = false;
    std::deque<Record> overflow;

    /// The consumer's, read by the producers: records ever taken, as of its last Free.
    alignas(64) std::atomic<uint64_t> freed = 0;

    // The consumer's own.
    alignas(64) uint64_t next = 0;  ///< Records ever taken.
    uint64_t seen = 0;              ///< What it last read of `written`.
    uint32_t holding = 0;           ///< Slots held, one within the other's dispatch.
    uint64_t heldFrom = 0;          ///< The oldest slot held.
};

namespace {

std::unique_ptr<XSession> MakeSession(XConnectType connectType) {
    switch (connectType) {
        case XConnectType::SOCKET_MAIN: return std::make_unique<XGameSession>();
        case XConnectType::SOCKET_LOGIN: return std::make_unique<XLoginSession>();
        case XConnectType::SOCKET_CROSS_BATTLE: return std::make_unique<XBattleSession>();
        case XConnectType::SOCKET_CHAT_SERVER: return std::make_unique<XChatSession>();
        case XConnectType::SOCKET_SIZE: break;
    }
    throw std::out_of_range("No connection slot " + EnumName(connectType) + ".");
}

MessageClass ClassOf(const IMessage& msg) { return msg.Class(); }
MessageClass ClassOf(const google::protobuf::Message& msg) { return {msg.GetDescriptor()->full_name()}; }

void Dispatch(CmdNetMsg&& record) {
    if (!record.msg()) {
        XLog::LogError("NetworkMgr OnRun Error,protoCloner is null !");
        return;
    }
    const int32_t cmd = record.cmd();
    const XConnectType connType = record.connType();
    try {
        CmdFace::DispatchProto(std::move(record));
    } catch (const std::exception& error) {
        XLog::LogError(fmt::format("NetworkMgr OnRun protoCloner.OnNetMessage() error,netMsg:{},{},{}",
                                   "CmdNetMsg", cmd, EnumName(connType)),
                       error);
    }
}

}  // namespace

// The network thread goes after its sessions: it is made first, so a reset ends it last.
NetworkMgr::NetworkMgr() : m_mainThreadProtos(std::make_unique<Queue>()) { NetIo::Instance(); }

NetworkMgr::~NetworkMgr() {
    for (std::unique_ptr<XSession>& session : m_arrSession) {
        if (session)
            session->Destroy();
    }
}

NetworkMgr& NetworkMgr::Instance() { return ProcessWide<NetworkMgr>(); }

Zorlo::NetworkMgr& XInterface::NetworkMgr() { return Zorlo::NetworkMgr::Instance(); }

// A session of the slot goes first, so that its connection can neither reach the player's handlers nor log
// them out once it breaks.
void NetworkMgr::ConnectToServer(const std::string& ipAddr, int32_t port, const std::string& path,
                                 XConnectType connectType, ConnectCallback connCallBack) {
    std::unique_ptr<XSession>& slot = Slot(connectType);
    m_bDestroyed = false;
    DestroySession(connectType);
    slot = MakeSession(connectType);
    slot->ConnectToServer(ipAddr, port, path, std::move(connCallBack));
}

void NetworkMgr::CheckConnectToServer(const std::string& ip, int32_t port, XConnectType connectType,
                                      ConnectCallback callback) {
    if (!IsAlive(connectType, ip, port)) {
        ConnectToServer(ip, port, "client", connectType, std::move(callback));
        return;
    }
    if (callback)
        callback(true);
}

bool NetworkMgr::IsAlive(XConnectType connType, const std::string& ip, int32_t port) const {
    const XSession* session = Session(connType);
    return session && (ip.empty() || session->EqualsIPAddress(ip, port)) && session->IsAlive();
}

template <class Message>
void NetworkMgr::SendThrough(const Message& msg, XConnectType connectType) {
    XSession* session = Session(connectType);
    if (!session) {
        XLog::LogWarning("session is null");
        return;
    }
    if (session->IsAlive() && session->Send(msg))
        return;
    XLog::LogWarning(fmt::format("NetworkMgr.Send socket.IsAlive is false，connectType：{},protoID:{}",
                                 EnumName(connectType), XProto::GetProtoId(ClassOf(msg))));
    CheckRelogin(connectType, BreakReason::SEND_MSG_FAILED);
}

void NetworkMgr::Send(const IMessage& msg, XConnectType connectType) { SendThrough(msg, connectType); }

void NetworkMgr::Send(const google::protobuf::Message& msg, XConnectType connectType) {
    SendThrough(msg, connectType);
}

void NetworkMgr::Send(const AnyMessage& msg, XConnectType connectType) {
    if (const auto message = msg.As<IMessage>())
        Send(*message, connectType);
    else
        Send(*msg.Cast<google::protobuf::Message>(), connectType);
}

void NetworkMgr::Close(XConnectType connType) {
    if (!m_bDestroyed)
        DestroySession(connType);
}

void NetworkMgr::CloseTest(XConnectType connType) {
    if (XSession* session = Session(connType))
        session->ClosetTest();
}

void NetworkMgr::SetChkNetwork(bool bChkNetwork) {
    for (const std::unique_ptr<XSession>& session : m_arrSession) {
        if (session)
            session->SetChkNetwork(bChkNetwork);
    }
}

void NetworkMgr::CheckRelogin(XConnectType connType, BreakReason reason) {
    if (XInterface::isLogin()) {
        if (reason == BreakReason::APPLICATION_PAUSE)
            Send(Proto::HeartBeatReq(), XConnectType::SOCKET_MAIN);
        else
            TryReconnect(connType);
    } else if (reason == BreakReason::SEND_MSG_FAILED) {
        XInterface::LogoutGame(LogoutReason::ReconnTermination);
    }
}

void NetworkMgr::TryReconnect(XConnectType connType) {
    XSession* session = Session(connType);
    if (!session)
        return;
    if (connType == XConnectType::SOCKET_MAIN && !session->IsDeath())
        NetWindow::ShowCushion();
    session->TryReconnect(false);
}

void NetworkMgr::HandleNetworkSendUnAvailable(XConnectType connectType) {
    CheckRelogin(connectType, BreakReason::SEND_MSG_FAILED);
}

void NetworkMgr::ConfirmAndSkipNormalConnect(XConnectType connectType) {
    if (XSession* session = Session(connectType))
        session->ConfirmAndSkipNormalConnect();
}

void NetworkMgr::Enqueue(CmdNetMsg cloner) {
    m_queued.fetch_add(1, std::memory_order_acq_rel);
    m_mainThreadProtos->PutAll(std::span(&cloner, 1));
}

void NetworkMgr::Enqueue(std::span<CmdNetMsg> cloners) {
    m_queued.fetch_add(cloners.size(), std::memory_order_acq_rel);
    m_mainThreadProtos->PutAll(cloners);
}

void NetworkMgr::EnqueueMark(Action reached) {
    Queue::Record mark = std::make_unique<Action>(std::move(reached));
    m_queued.fetch_add(1, std::memory_order_acq_rel);
    m_mainThreadProtos->PutAll(std::span(&mark, 1));
}

size_t NetworkMgr::EnqueueRoom() const {
    const size_t queued = QueuedCount();
    return queued < kDeepQueue ? kDeepQueue - queued : 0;
}

bool NetworkMgr::HoldWhileDeep(Action resume) {
    const std::scoped_lock lock(m_heldLock);
    if (EnqueueRoom() > 0)
        return false;
    m_held.push_back(std::move(resume));
    return true;
}

void NetworkMgr::ResumeHeld() {
    std::vector<Action> resumes;
    {
        const std::scoped_lock lock(m_heldLock);
        if (EnqueueRoom() == 0)
            return;
        resumes.swap(m_held);
    }
    for (const Action& resume : resumes)
        resume();
}

// What comes while a frame dispatches waits for the next, so that a connection that is fed as fast as the
// frame takes from it cannot hold the frame.
void NetworkMgr::OnRun() {
    size_t due = QueuedCount();
    for (size_t slot = 0; slot < m_arrSession.size(); ++slot) {
        if (m_arrSession[slot])
            m_arrSession[slot]->OnRun();
    }
    {
        // The count goes down once for the frame's records, however the dispatch ends.
        size_t taken = 0;
        const ScopeExit counted([&] {
            m_mainThreadProtos->Free();
            m_queued.fetch_sub(taken, std::memory_order_acq_rel);
        });
        for (; due > 0; --due) {
            const Queue::Held record(*m_mainThreadProtos);
            if (!record)
                break;
            ++taken;
            if (auto* message = std::get_if<CmdNetMsg>(&*record))
                Dispatch(std::move(*message));
            else if (const Action& reached = *std::get<std::unique_ptr<Action>>(*record))
                reached();
        }
    }
    ResumeHeld();
    m_retired.clear();
}

void NetworkMgr::OnRunLater() {
    for (size_t slot = 0; slot < m_arrSession.size(); ++slot) {
        if (m_arrSession[slot])
            m_arrSession[slot]->OnRunLater();
    }
    m_retired.clear();
}

void NetworkMgr::ClearOnlyFromEngine() {
    m_bDestroyed = true;
    for (size_t slot = 0; slot < m_arrSession.size(); ++slot)
        DestroySession(static_cast<XConnectType>(slot));
    while (m_mainThreadProtos->DropOldest())
        m_queued.fetch_sub(1, std::memory_order_acq_rel);
    m_mainThreadProtos->Free();
    // Their connections are closed: they only let go of them.
    ResumeHeld();
}

XSession* NetworkMgr::Session(XConnectType connType) const { return Slot(connType).get(); }

std::unique_ptr<XSession>& NetworkMgr::Slot(XConnectType connType) {
    return m_arrSession.at(static_cast<size_t>(connType));
}

const std::unique_ptr<XSession>& NetworkMgr::Slot(XConnectType connType) const {
    return m_arrSession.at(static_cast<size_t>(connType));
}

// Closed at once, freed after the frame step: the session may be the one whose step asked for this.
void NetworkMgr::DestroySession(XConnectType connType) {
    std::unique_ptr<XSession>& slot = Slot(connType);
    if (!slot)
        return;
    slot->Destroy();
    m_retired.push_back(std::move(slot));
}

}  // namespace Zorlo
