/// The owner of the updater's transfer threads: one thread per transfer, each joined, so that no transfer
/// outlives what it uses. Its process-wide instance is destroyed before main returns; it then asks every
/// running transfer to stop and waits for all of them to end.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace Zorlo {

class TransferThreads {
public:
    /// Makes what every transfer uses first, so that it is destroyed after this and outlives the threads.
    TransferThreads();
    TransferThreads(const TransferThreads&) = delete;
    TransferThreads& operator=(const TransferThreads&) = delete;
    /// Stops the running transfers and joins every thread, those that they start meanwhile too.
    ~TransferThreads();

    /// The process-wide instance; any thread may ask.
    static TransferThreads& Instance();

    /// Runs `transfer` on a thread of its own and returns at once. `stop` asks it to end soon; it may be
    /// called from another thread, more than once, before, while or after `transfer` runs. Also joins the
    /// threads that have ended.
    void Start(std::function<void()> transfer, std::function<void()> stop);

private:
    struct Running {
        std::function<void()> stop;
        std::shared_ptr<std::atomic<bool>> ended;
        std::thread thread;
    };

    std::mutex m_lock;  ///< Guards all that follows.
    std::list<Running> m_running;
    bool m_isClosing = false;
};

}  // namespace Zorlo
