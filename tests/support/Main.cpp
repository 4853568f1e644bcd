#include <gmock/gmock.h>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "engine/tasks/TaskRunner.h"

namespace {

/// Every test starts as a new process would, on a stepped clock.
class FreshProcess final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Zorlo::Engine::Time::SetClock(std::make_unique<Zorlo::Engine::SteppedClock>());
    }

    // No notices are sent: they could reach into the test's own variables, which are gone.
    void OnTestEnd(const testing::TestInfo&) override {
        Zorlo::Engine::TaskRunner::Instance().StopAll();
        Zorlo::ResetProcessWideState();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return RUN_ALL_TESTS();
}
