/// The whole client in the test's own process, on the packed sample. The subsystems that a program plugs in
/// are recorders here, and the hot-update layer answers at once.
#pragma once

#include "framework/core/facades/GameEngine.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {

class ClientTest : public EngineTest {
protected:
    ClientTest();
    ~ClientTest() override;

    /// Steps frames until the state's start step has run, and returns how many that took.
    int StepUntil(XEState state);
    void BootAndLogIn();
    /// From a boot or a logout.
    void LogIn();

    /// The recorded steps since the last call, without those of every frame.
    Trace TakeSteps() { return std::exchange(m_steps, {}); }

    Trace m_steps;
    Trace m_frameSteps;
};

}  // namespace Zorlo::Testing
