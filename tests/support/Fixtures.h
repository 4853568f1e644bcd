/// The fixtures that most tests build on.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace Zorlo::Engine {
class SteppedClock;
}

namespace Zorlo::Testing {

/// What happened, in order.
using Trace = std::vector<std::string>;

/// The bare engine, on a device with plenty of memory whose folders are temporary and empty.
class EngineTest : public testing::Test {
protected:
    EngineTest();

    static void StepFrames(int count = 1);
    static Engine::SteppedClock& Clock();

    TempFolder m_packaged;
    TempFolder m_persistent;
    LogCapture m_log;
};

/// The engine with the framework's core on it: the log, and a boot object that runs tasks and, each frame,
/// the clock, the timers and the hand-offs from other threads.
class FrameworkTest : public EngineTest {
protected:
    enum class Memory { Plenty, Low };

    explicit FrameworkTest(Memory memory = Memory::Plenty);
};

}  // namespace Zorlo::Testing
