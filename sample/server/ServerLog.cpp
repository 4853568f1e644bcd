/*
 * Writes each line with its newline under one lock, so lines from different threads do not mix.
 */
#include "server/ServerLog.h"

#include <cstdio>
#include <mutex>

namespace Zorlo::SampleServer {

void LogLine(std::string_view line) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    // The length is given because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace Zorlo::SampleServer
