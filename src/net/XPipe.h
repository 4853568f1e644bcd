/// The receive pipeline of one established connection, on the network thread: each receive appends to a
/// buffer, every whole frame in it is cut, decoded and handed on at once, in the order the frames came, and
/// a broken stream is reported once, after the frames received before it. The buffer grows to hold an
/// incomplete frame of any size, so the reader is never held back.
#pragma once

#include <asio/ip/tcp.hpp>

#include <memory>
#include <string>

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

    using OnReceived = Delegate<void(CmdNetMsg)>;
    using OnError = Delegate<void(XSocketError, const std::string&)>;

    /// Starts reading `socket` and returns at once. `keepAlive` is held while a receive is pending; it
    /// keeps the socket and this pipeline alive. Both callbacks run on the network thread.
    void InitPipe(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, OnReceived onReceived,
                  OnError onError);
    /// Network thread: nothing more is read, delivered or reported.
    void Close();

private:
    void FillPipeAsync(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive);
    void OnFilled(asio::ip::tcp::socket& socket, std::shared_ptr<void> keepAlive, std::error_code error,
                  size_t count);
    /// Room for the next receive at the end of the buffer, at least kReceiveBlock bytes.
    asio::mutable_buffer WritableBlock();
    /// Cuts every whole frame out of the unread bytes.
    void ReadPipe();
    void OnFrame(int32_t msgId, ByteSpan body, const AnyMessage& message);

    bool m_running = false;
    OnReceived m_onReceived;
    OnError m_onError;
    XPipeParser m_parser;
    Bytes m_buffer;
    size_t m_unreadStart = 0;
    size_t m_unreadEnd = 0;
};

}  // namespace Zorlo
