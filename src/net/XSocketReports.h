/// The reports that the network thread queues for a socket, which the main thread applies in the order
/// they were made. Each names the try or connection that made it, so that those of an earlier one are told
/// apart and dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace Zorlo {

struct XSocketReport {
    enum class Kind {
        Connected,      ///< The try's connect succeeded.
        ConnectFailed,  ///< The try's connect completed and failed.
        Broken,         ///< The connection broke; its last report.
        Received,       ///< A message of the connection was queued for dispatch.
    };

    Kind kind;
    uint64_t generation;
    /// When set, the report waits until this is true.
    std::shared_ptr<const std::atomic<bool>> released;
};

class XSocketReports {
public:
    void Put(XSocketReport report);
    /// The oldest report, once those of generations other than `generation` have been dropped; none when the
    /// queue is empty or the oldest is held.
    std::optional<XSocketReport> Take(uint64_t generation);

private:
    std::mutex m_lock;
    std::deque<XSocketReport> m_reports;
};

}  // namespace Zorlo
