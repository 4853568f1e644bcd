/// One blocking web transfer, for the updater's own threads. Its time-out and its waits follow the game's
/// clock, so a stepped clock runs them without real waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"

namespace Zorlo::WebRequest {

struct Request {
    std::string url;  ///< Only the plain and the secure web scheme are fetched.
    std::string method = "GET";
    std::string body;  ///< Sent as it is with "POST".
    std::vector<std::string> headers;
    /// Asks for the bytes from this offset to the end. A server may ignore it and send everything.
    std::optional<int64_t> rangeFrom;
    /// Called before the transfer when the range cannot be asked for, which then fetches everything.
    std::function<void(const std::string& error)> onRangeRefused;
    /// Called once, before the first piece of the body, when a range was asked for and the server answers
    /// with anything but the part from that offset: what follows is not the rest of the file.
    std::function<void()> onRangeIgnored;
    /// Gives up when nothing has arrived for this long; zero waits for ever.
    std::chrono::milliseconds idleTimeout{0};
    /// Gives up when less than this many bytes a second came over a whole `speedStretch` of the server's
    /// time, counted from the answer's first byte, so that a server that sends a little now and then cannot
    /// hold the transfer for ever. The time that `onData` takes (a reader that pauses to keep to a speed
    /// limit) is not the server's. Zero asks for no speed.
    int32_t leastBytesPerSecond = 0;
    std::chrono::milliseconds speedStretch{0};
    /// Gives up when the connection (with its secure handshake) has not been made in this long, in real
    /// time; zero leaves the library's own of several minutes.
    std::chrono::milliseconds connectTimeout{0};
    /// The largest piece handed to `onData`; zero leaves the library's own.
    int32_t pieceSize = 0;
    /// Receives the body piece by piece, unless the status is an error. False ends the transfer as stopped.
    std::function<bool(ByteSpan piece)> onData;
    /// Hands `onData` the body of an error status too, for a caller that shows what the server said; the
    /// status still ends as an error.
    bool keepErrorBody = false;
    /// Polled while the transfer runs; true ends it as stopped.
    std::function<bool()> isStopped;
    /// The authorities that a secure server's certificate must come from; empty trusts the system's.
    /// The caller reads the setting on its own thread, since the settings may be gone before a transfer ends.
    std::string certificateFile;
};

/// The least speed of the updater's transfers, in bytes a second, far below any network that can carry an
/// update and far above a server that only keeps its connection alive, and the stretch over which it is
/// measured, longer than their idle time-outs, so that a server that stops altogether fails by those.
inline constexpr int32_t kLeastBytesPerSecond = 1024;
inline constexpr std::chrono::milliseconds kSpeedStretch{30000};

struct Response {
    int64_t status = 0;
    bool stopped = false;
    std::string error;  ///< Empty when the server answered with a status below 400 and sent all it said.

    bool Succeeded() const { return !stopped && error.empty(); }
};

/// Never throws for a failed transfer: the failure is in the response.
Response Perform(const Request& request);

/// Sleeps on the game's clock, in short real naps, until `duration` has passed or `isStopped` says so.
void Sleep(std::chrono::milliseconds duration, const std::function<bool()>& isStopped = {});

}  // namespace Zorlo::WebRequest
