/// The battle server of the sample: it pairs clients that are ready to fight, grants both clients of a pair
/// the same logic frames at a steady pace, and relays the inputs of each to both, all numbered in one
/// sequence per battle, so that the two run one battle in lockstep. It speaks the client's frame on a
/// loopback port of its own, on the sample server's socket thread. A client that sends what the relay does
/// not take is dropped alone: the battle goes on for the other one.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>

namespace Zorlo::SampleServer {

class BattleRelay {
public:
    /// Grants a frame every `frameInterval`, which must be positive. Port 0 takes a free one. Throws
    /// std::system_error when the port cannot be had.
    BattleRelay(asio::io_context& io, uint16_t port, std::chrono::milliseconds frameInterval);
    // The pending accept refers to the relay where it stands.
    BattleRelay(const BattleRelay&) = delete;
    BattleRelay& operator=(const BattleRelay&) = delete;
    ~BattleRelay();

    uint16_t Port() const { return m_acceptor.local_endpoint().port(); }

private:
    class Client;
    struct Battle;

    void Accept();
    /// The client has said that it is ready; it fights as soon as another one is.
    void TakeReady(const std::shared_ptr<Client>& client);
    void FormBattles();
    /// Sends the battle's next frame when the ticker says, and so on until the battle is over.
    void GrantFrames(const std::shared_ptr<Battle>& battle);
    /// Stamps the client's input with the battle's next number and sends it to both clients. An end message
    /// ends the battle; anything after it is ignored, as is an input from a client in no battle.
    template <class Message>
    void RelayInput(Client& client, int32_t msgId, Message message);
    /// The client is gone: it leaves the queue or its battle, which ends when it was the last one there.
    void Forget(Client& client);
    void EndBattle(const std::shared_ptr<Battle>& battle);

    asio::io_context& m_io;
    asio::ip::tcp::acceptor m_acceptor;
    const std::chrono::milliseconds m_frameInterval;
    std::deque<std::shared_ptr<Client>> m_waiting;  ///< Ready, in no battle, in the order they said so.
    std::list<std::shared_ptr<Battle>> m_battles;   ///< Those that are not over.
    int m_clientsTaken = 0;
    int m_battlesFormed = 0;
};

}  // namespace Zorlo::SampleServer
