/// Short numbers for threads, fit for a log line.
#pragma once

#include <atomic>
#include <cstdint>

namespace Zorlo {

/// Counts from 1, in the order in which threads first ask.
inline int32_t CurrentThreadId() {
    static std::atomic<int32_t> lastId = 0;
    thread_local const int32_t id = ++lastId;
    return id;
}

}  // namespace Zorlo
