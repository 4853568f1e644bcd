/// Collects what reaches the engine's log. An error that the test never takes fails it.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace Zorlo::Testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// The whole lines since the last call: errors and exceptions, and all the rest.
    std::vector<std::string> TakeErrors() { return std::exchange(m_errors, {}); }
    std::vector<std::string> TakeOthers() { return std::exchange(m_others, {}); }

private:
    void Record(const Engine::LogEntry& entry);

    std::vector<std::string> m_errors;
    std::vector<std::string> m_others;
};

}  // namespace Zorlo::Testing
