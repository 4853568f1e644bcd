#include "server/BattleRelay.h"

#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "framework/core/proto/ParseProto.h"
#include "net/XFrame.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"
#include "server/FrameReader.h"
#include "server/FrameService.h"
#include "server/ServerLog.h"

namespace Zorlo::SampleServer {

namespace {

using asio::ip::tcp;

constexpr std::string_view kName = "battle relay";

}  // namespace

/// Two clients that fight one battle, and the sequence in which the relay numbers what it sends them.
struct BattleRelay::Battle {
    Battle(asio::io_context& io, int number) : number(number), ticker(io) {}

    /// Stamps the message with the next number and sends it to every client still there. A message too long
    /// for a frame once stamped throws std::length_error and takes no number.
    template <class Message>
    void Broadcast(int32_t msgId, Message& message);

    const int number;
    std::array<std::shared_ptr<Client>, 2> clients;  ///< Empty where a client has left.
    int32_t nextUniqueId = 1;
    int32_t frameNo = 0;  ///< The last one granted.
    asio::steady_timer ticker;
};

/// One connection: reads a frame, takes it, reads the next. What it sends waits in its own queue, so that a
/// client that reads slowly holds up no one else. It lives while an operation of its own is pending.
class BattleRelay::Client : public std::enable_shared_from_this<Client> {
public:
    Client(BattleRelay& relay, tcp::socket socket, int number)
        : m_relay(relay), m_socket(std::move(socket)), m_number(number) {}

    int Number() const { return m_number; }

    void ReadFrame() {
        m_reader.Read(m_socket, [self = shared_from_this()](const asio::error_code& error) {
            if (error)
                return self->Leave(error);
            self->Take();
            if (!self->m_gone)
                self->ReadFrame();
        });
    }

    /// Queues a whole frame. One write is under way at a time; it takes everything queued before it.
    void Send(ByteSpan frame) {
        if (m_gone)
            return;
        m_queued.insert(m_queued.end(), frame.begin(), frame.end());
        if (!m_writing)
            WriteQueued();
    }

    bool waiting = false;          ///< In the relay's queue of ready clients.
    std::weak_ptr<Battle> battle;  ///< Empty outside a battle, and once the battle is over.

private:
    void Take() {
        try {
            switch (m_reader.Head().msgId) {
                case Proto::CmdHeartBeatReq: return AnswerHeartBeat();
                case ZProto::CmdPvpReadyLoadData:
                    ParseProto<ZProto::PvpReadyReq>(m_reader.Body());
                    return m_relay.TakeReady(shared_from_this());
                case ZProto::CmdPvpEndGame: return Relay<ZProto::PvpEndBoth>();
                case ZProto::CmdPvpSendSoldiers: return Relay<ZProto::PvpSendSoldiersBoth>();
                case ZProto::CmdPvpSendSkill: return Relay<ZProto::PvpSendSkillBoth>();
                case ZProto::CmdPvpClientTransform: return Relay<ZProto::PvpClientTransformBoth>();
                default: return Drop("a frame it does not take");
            }
        } catch (const InvalidProtoError&) {
            Drop("a body that does not parse");
        } catch (const std::length_error&) {
            Drop("a body too long to relay");
        } catch (const std::exception& error) {
            Drop(error.what());
        }
    }

    template <class Message>
    void Relay() {
        m_relay.RelayInput(*this, m_reader.Head().msgId, ParseProto<Message>(m_reader.Body()));
    }

    void AnswerHeartBeat() {
        const Frame answer = HeartBeatAnswer(m_reader.Body());
        Send(XFrame::Encode(answer.msgId, answer.body));
    }

    void WriteQueued() {
        m_writing = true;
        m_sending.swap(m_queued);
        m_queued.clear();
        asio::async_write(m_socket, asio::buffer(m_sending),
                          [self = shared_from_this()](const asio::error_code& error, size_t) {
                              self->m_writing = false;
                              if (error)
                                  return self->Leave(error);
                              if (!self->m_queued.empty())
                                  self->WriteQueued();
                          });
    }

    // Only the id and the length: the body is the player's.
    void Drop(std::string_view why) {
        LogLine(fmt::format("{}: dropped client {}: {}: id {}, {} bytes", kName, m_number, why,
                            m_reader.Head().msgId, m_reader.Head().bodyLength));
        Close();
    }

    void Leave(const asio::error_code& error) {
        if (m_gone)  // The relay closed it.
            return;
        LogLine(fmt::format("{}: client {} left ({})", kName, m_number, error.message()));
        Close();
    }

    void Close() {
        if (m_gone)
            return;
        m_gone = true;
        asio::error_code ignored;
        m_socket.close(ignored);
        m_relay.Forget(*this);
    }

    BattleRelay& m_relay;
    tcp::socket m_socket;
    const int m_number;
    bool m_gone = false;
    FrameReader m_reader;
    Bytes m_queued;   ///< Frames waiting for the write under way.
    Bytes m_sending;  ///< Those that it writes.
    bool m_writing = false;
};

template <class Message>
void BattleRelay::Battle::Broadcast(int32_t msgId, Message& message) {
    message.set_uniqueid(nextUniqueId);
    const Bytes frame = XFrame::Encode(msgId, SerializeProto(message));
    ++nextUniqueId;
    for (const std::shared_ptr<Client>& client : clients) {
        if (client)
            client->Send(frame);
    }
}

BattleRelay::BattleRelay(asio::io_context& io, uint16_t port, std::chrono::milliseconds frameInterval)
    : m_io(io),
      m_acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), port)),
      m_frameInterval(frameInterval) {
    if (frameInterval <= std::chrono::milliseconds::zero())
        throw std::invalid_argument("The battle relay's frame interval must be positive");
    Accept();
}

BattleRelay::~BattleRelay() = default;

void BattleRelay::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
        if (error == asio::error::operation_aborted)
            return;
        if (error) {
            LogLine(fmt::format("{}: could not take a client ({})", kName, error.message()));
        } else {
            asio::error_code ignored;  // A client that is gone already fails at its first read.
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Client>(*this, std::move(socket), ++m_clientsTaken)->ReadFrame();
        }
        Accept();
    });
}

void BattleRelay::TakeReady(const std::shared_ptr<Client>& client) {
    if (client->waiting || !client->battle.expired())  // It said so before.
        return;
    client->waiting = true;
    m_waiting.push_back(client);
    FormBattles();
}

void BattleRelay::FormBattles() {
    while (m_waiting.size() >= 2) {
        const auto battle = std::make_shared<Battle>(m_io, ++m_battlesFormed);
        for (std::shared_ptr<Client>& side : battle->clients) {
            side = m_waiting.front();
            m_waiting.pop_front();
            side->waiting = false;
            side->battle = battle;
        }
        m_battles.push_back(battle);
        LogLine(fmt::format("{}: battle {} formed by clients {} and {}", kName, battle->number,
                            battle->clients[0]->Number(), battle->clients[1]->Number()));
        battle->ticker.expires_after(m_frameInterval);
        GrantFrames(battle);
    }
}

// Each frame is due one interval after the one before was due, however late that one went out, so that the
// pace holds on average when the thread falls behind.
void BattleRelay::GrantFrames(const std::shared_ptr<Battle>& battle) {
    battle->ticker.async_wait([this, weak = std::weak_ptr(battle)](const asio::error_code& error) {
        const std::shared_ptr<Battle> due = weak.lock();
        if (error || !due)
            return;
        ZProto::PvpFrameRes frame;
        frame.set_frameno(++due->frameNo);
        due->Broadcast(ZProto::CmdPvpFrameGame, frame);
        due->ticker.expires_at(due->ticker.expiry() + m_frameInterval);
        GrantFrames(due);
    });
}

template <class Message>
void BattleRelay::RelayInput(Client& client, int32_t msgId, Message message) {
    const std::shared_ptr<Battle> battle = client.battle.lock();
    if (!battle)
        return;
    battle->Broadcast(msgId, message);
    if (msgId == ZProto::CmdPvpEndGame) {
        LogLine(fmt::format("{}: battle {} over: client {} ended it after frame {}", kName, battle->number,
                            client.Number(), battle->frameNo));
        EndBattle(battle);
    }
}

void BattleRelay::Forget(Client& client) {
    if (client.waiting) {
        client.waiting = false;
        std::erase_if(m_waiting,
                      [&](const std::shared_ptr<Client>& waiting) { return waiting.get() == &client; });
        return;
    }
    const std::shared_ptr<Battle> battle = client.battle.lock();
    if (!battle)
        return;
    client.battle.reset();
    for (std::shared_ptr<Client>& side : battle->clients) {
        if (side.get() == &client)
            side.reset();
    }
    if (std::ranges::none_of(battle->clients, [](const auto& side) { return side != nullptr; })) {
        LogLine(fmt::format("{}: battle {} over: both clients left after frame {}", kName, battle->number,
                            battle->frameNo));
        EndBattle(battle);
    }
}

void BattleRelay::EndBattle(const std::shared_ptr<Battle>& battle) {
    battle->ticker.cancel();
    for (std::shared_ptr<Client>& side : battle->clients) {
        if (side)
            side->battle.reset();
        side.reset();
    }
    m_battles.remove(battle);
}

}  // namespace Zorlo::SampleServer
