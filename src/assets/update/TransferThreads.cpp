#include "assets/update/TransferThreads.h"

#include "engine/base/ProcessWide.h"
#include "engine/platform/Time.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

TransferThreads::TransferThreads() {
    (void)Engine::Time::GetClock();
    (void)XLog::NeedOutputLater();
}

TransferThreads& TransferThreads::Instance() { return ProcessWide<TransferThreads>(); }

void TransferThreads::Start(std::function<void()> transfer, std::function<void()> stop) {
    const std::scoped_lock lock(m_lock);
    // An ended thread is past its last use of anything, so joining it here does not wait.
    m_running.remove_if([](Running& running) {
        if (!*running.ended)
            return false;
        running.thread.join();
        return true;
    });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([transfer = std::move(transfer), ended] {
        transfer();
        *ended = true;
    });
    Running& running = m_running.emplace_back(Running{std::move(stop), ended, std::move(thread)});
    // A transfer that one being joined starts is stopped at once, and joined too.
    if (m_isClosing)
        running.stop();
}

// The lock is not held while joining: an ending transfer may start another.
TransferThreads::~TransferThreads() {
    std::unique_lock lock(m_lock);
    m_isClosing = true;
    while (!m_running.empty()) {
        std::list<Running> running = std::move(m_running);
        m_running.clear();
        lock.unlock();
        for (Running& each : running)
            each.stop();
        for (Running& each : running)
            each.thread.join();
        lock.lock();
    }
}

}  // namespace Zorlo
