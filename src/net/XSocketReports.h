/// The reports that the network thread queues for a socket, which the main thread applies in the order
/// they were made. Each names the try or connection that made it, so that those of an earlier one are told
/// apart and dropped. Received reports of one connection with nothing between them are queued as one that
/// counts them, so that the main thread takes them at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Zorlo {

struct XSocketReport {
    enum class Kind {
        Connected,      ///< The try's connect succeeded.
        ConnectFailed,  ///< The try's connect completed and failed.
        Broken,         ///< The connection broke; its last report.
        Received,       ///< Messages of the connection were queued for dispatch, `count` of them.
    };

    Kind kind;
    uint64_t generation;
    /// When set, the report waits until this is true.
    std::shared_ptr<const std::atomic<bool>> released;
    uint32_t count = 1;
};

class XSocketReports {
public:
    void Put(XSocketReport report);
    /// The oldest report, once those of generations other than `generation` have been dropped; none when the
    /// queue is empty or the oldest is held.
    std::optional<XSocketReport> Take(uint64_t generation);
    /// The part of a report taken last that was not applied: it becomes the oldest again.
    void PutBack(XSocketReport report);

private:
    std::mutex m_lock;
    /// From m_front on; the storage is kept when the queue empties.
    std::vector<XSocketReport> m_reports;
    size_t m_front = 0;
};

}  // namespace Zorlo
