/// Waits, boundedly, for the network thread to run everything handed to it so far, such as the connect
/// that a try has just asked for. A try's wait counts only from its connect's start, so a test that moves
/// the frame clock straight after asking for a connect lets it start first.
#pragma once

#include <asio/post.hpp>

#include <chrono>
#include <future>
#include <memory>

#include "net/NetIo.h"

namespace Zorlo::Testing {

/// False when the network thread has not come this far within ten seconds.
inline bool AwaitNetIo() {
    const auto reached = std::make_shared<std::promise<void>>();
    std::future<void> done = reached->get_future();
    asio::post(NetIo::Instance().Context(), [reached] { reached->set_value(); });
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

}  // namespace Zorlo::Testing
