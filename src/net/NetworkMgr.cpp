#include "net/NetworkMgr.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>

#include <atomic>
#include <variant>

#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "net/CmdFace.h"
#include "net/NetIo.h"
#include "net/NetWindowHooks.h"
#include "net/SlotPool.h"
#include "net/XBattleSession.h"
#include "net/XChatSession.h"
#include "net/XGameSession.h"
#include "net/XLoginSession.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"

namespace Zorlo {

/// Received messages, and the marks that wait behind them: first in, first out, filled by any thread and
/// emptied by the main thread, without a lock. A node is linked in after it has been made the newest, so for
/// a moment the consumer may see the queue end before it; what it does not see it takes in the next frame.
/// Nodes are used again: only a queue longer than the pool holds makes new ones.
struct NetworkMgr::Queue {
    /// A mark is rare, and held apart, so that a node fills no more than a cache line of the pool's.
    using Record = std::variant<std::monostate, CmdNetMsg, std::unique_ptr<Action>>;

    struct Node {
        std::atomic<Node*> next = nullptr;
        Record record;
        bool isPooled = false;
    };
    static_assert(sizeof(Node) <= 56);

    Queue() : newest(NewNode()), oldest(newest.load()) {}
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    bool DropOldest() { return Take().index() != 0; }

    ~Queue() {
        while (DropOldest()) {
        }
        Free(oldest);
    }

    void Put(Record record) {
        Node* node = NewNode();
        node->record = std::move(record);
        Link(node, node);
    }

    /// The messages, moved out, linked to each other first and then to the queue in one change.
    void PutAll(std::span<CmdNetMsg> messages) {
        if (messages.empty())
            return;
        Node* const first = NewNode();
        Node* last = first;
        first->record = std::move(messages.front());
        for (CmdNetMsg& message : messages.subspan(1)) {
            Node* node = NewNode();
            node->record = std::move(message);
            last->next.store(node, std::memory_order_relaxed);
            last = node;
        }
        Link(first, last);
    }

    /// `first` leads through its links to `last`, which becomes the newest.
    void Link(Node* first, Node* last) {
        Node* previous = newest.exchange(last, std::memory_order_acq_rel);
        previous->next.store(first, std::memory_order_release);
    }

    /// The consumer's: the oldest record, none (monostate) when the queue is empty. The node that it leaves
    /// behind is the new head, emptied.
    Record Take() {
        Node* next = oldest->next.load(std::memory_order_acquire);
        if (!next)
            return {};
        Record record = std::exchange(next->record, std::monostate());
        Free(oldest);
        oldest = next;
        return record;
    }

    Node* NewNode() {
        Node* node = nodes.Take();
        if (!node)
            return new Node;
        node->next.store(nullptr, std::memory_order_relaxed);
        node->isPooled = true;
        return node;
    }

    void Free(Node* node) {
        if (node->isPooled)
            nodes.Give(node);
        else
            delete node;
    }

    SlotPool<Node> nodes;
    // Each on a line of its own: the producers change the one, the consumer the other, at every record.
    alignas(64) std::atomic<Node*> newest;
    alignas(64) Node* oldest;  ///< Its record has been taken.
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
    m_mainThreadProtos->Put(std::move(cloner));
}

void NetworkMgr::Enqueue(std::span<CmdNetMsg> cloners) {
    m_queued.fetch_add(cloners.size(), std::memory_order_acq_rel);
    m_mainThreadProtos->PutAll(cloners);
}

void NetworkMgr::EnqueueMark(Action reached) {
    m_queued.fetch_add(1, std::memory_order_acq_rel);
    m_mainThreadProtos->Put(std::make_unique<Action>(std::move(reached)));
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
        const ScopeExit counted([&] { m_queued.fetch_sub(taken, std::memory_order_acq_rel); });
        for (; due > 0; --due) {
            Queue::Record record = m_mainThreadProtos->Take();
            if (std::holds_alternative<std::monostate>(record))
                break;
            ++taken;
            if (auto* message = std::get_if<CmdNetMsg>(&record))
                Dispatch(std::move(*message));
            else if (const Action& reached = *std::get<std::unique_ptr<Action>>(record))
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
