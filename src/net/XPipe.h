/// The receive pipeline of one established connection, on the network thread: each receive appends to a
/// buffer, every whole frame in it is cut, decoded and handed on at once, in the order the frames came, and
/// a broken stream is reported once, after the frames received before it. The buffer grows to hold an
/// incomplete frame of any size. Where the messages go may be full: the pipeline then cuts no more frames
/// and receives nothing until it is told to go on, so that a server that floods the connection waits in its
/// own socket, and no frame is lost or taken out of its order.
#pragma once

#include <asio/ip/tcp.hpp>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "net/CmdNetMsg.h"
#include "net/XFrame.h"
#include "net/XNetStates.h"
#include "net/XPipeParser.h"

namespace Zorlo {

class XPipe {
public:
    static constexpr int32_t HeadSize = XFrame::HEAD_SIZE;

    /// The messages of one pass over the received bytes, in the order their frames came; the callee may
    /// move them out.
    using OnReceived = Delegate<void(std::span<CmdNetMsg>)>;
    using OnError = Delegate<void(XSocketError, const std::string&)>;
    /// How many more messages may be handed on now.
    using Room = Delegate<size_t()>;
    /// Asked when there is no room: true when the pipeline is to wait until `resume` runs (on any thread).
    using Hold = Delegate<bool(Action resume)>;

    struct Callbacks {
        OnReceived onReceived;
        OnError onError;
        Room room;
        Hold hold;
    };

    /// Starts reading `socket` and returns at once. `keepAlive` is held while a receive is pending or the
    /// pipeline waits; it keeps the socket and this pipeline alive. The callbacks run on the network thread.
    void InitPipe(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, Callbacks callbacks);
    /// Network thread: nothing more is read, delivered or reported.
    void Close();

private:
    void FillPipeAsync(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive);
    void OnFilled(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, std::error_code error,
                  size_t count);
    /// Cuts what it may, and receives again once every whole frame has been cut; otherwise waits.
    void Continue(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive);
    /// Room for the next receive at the end of the buffer, at least kReceiveBlock bytes.
    asio::mutable_buffer WritableBlock();
    /// Cuts whole frames out of the unread bytes while there is room for them. False when it had to stop
    /// before the last.
    bool ReadPipe();
    void OnFrame(int32_t msgId, ByteSpan body, AnyMessage&& message);
    /// Hands the pass's messages on, and forgets them.
    void HandOn();

    bool m_running = false;
    Callbacks m_callbacks;
    XPipeParser m_parser;
    Bytes m_buffer;
    size_t m_unreadStart = 0;
    size_t m_unreadEnd = 0;
    size_t m_cut = 0;  ///< Frames cut by the current pass.
    /// The current pass's messages, handed on together at its end; the storage is kept.
    std::vector<CmdNetMsg> m_received;
};

}  // namespace Zorlo
