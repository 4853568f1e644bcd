#include "support/AwaitNetIo.h"

// Asio is included here before any standard header, as in the network thread's own files: it picks how its
// handlers' memory is taken by whether a standard header came first, and the network thread recycles that
// memory, so a handler posted from here must be made the way the thread's own handlers are.
#include <asio/post.hpp>

#include <chrono>
#include <future>
#include <memory>

#include "net/NetIo.h"

namespace Zorlo::Testing {

bool AwaitNetIo() {
    const auto reached = std::make_shared<std::promise<void>>();
    std::future<void> done = reached->get_future();
    asio::post(NetIo::Instance().Context(), [reached] { reached->set_value(); });
    return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

}  // namespace Zorlo::Testing
