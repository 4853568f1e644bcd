/// Counts the errors that reach the log while it lives, for the line that ends a battle of the server
/// build or of the client's battle command.
#pragma once

#include <cstdint>

namespace Zorlo {

namespace Engine {
struct LogEntry;
}

namespace ServerBuild {

class ErrorCounter {
public:
    ErrorCounter();
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    ~ErrorCounter();

    int32_t count() const { return m_count; }

private:
    void Count(const Engine::LogEntry& entry);

    int32_t m_count = 0;
};

}  // namespace ServerBuild

}  // namespace Zorlo
