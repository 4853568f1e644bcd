/// A plain TCP connection to a server on this machine's loopback address, on the test's own thread: the
/// clients of the tests' servers speak their protocols over it. Every read gives up after a while instead
/// of hanging the test.
#pragma once

#include <chrono>
#include <cstddef>

#include "engine/base/Bytes.h"

namespace Zorlo::Testing {

class LoopbackSocket {
public:
    using Clock = std::chrono::steady_clock;
    /// Far longer than any wait of a working server on this machine.
    static constexpr std::chrono::milliseconds kPatience{30'000};

    /// Connected, with no delay on small sends. Throws std::system_error when the connect fails.
    explicit LoopbackSocket(int port);
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    ~LoopbackSocket();

    /// All of the bytes; a failed send fails the test.
    void SendRaw(ByteSpan bytes);
    /// So many bytes, or fewer when the connection ended or the deadline passed.
    Bytes ReadExactly(size_t count, Clock::time_point deadline);
    /// True once the server has closed the connection, reading past whatever came before; false when it
    /// keeps the connection open past `patience`.
    bool Dropped(std::chrono::milliseconds patience = kPatience);
    /// True when nothing came and the connection stayed open for the whole of `quiet`.
    bool Silent(std::chrono::milliseconds quiet);

private:
    /// False when nothing can be read by the deadline.
    bool AwaitReadable(Clock::time_point deadline) const;

    int m_socket;
};

}  // namespace Zorlo::Testing
