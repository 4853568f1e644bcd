/*
 * Runs coroutine tasks on a host component and checks in which frame each resumes and what ends
 * it. Note appends a word and the current frame to the trace, so one list shows both order and
 * timing. A task runs at once up to its first wait, and a task that yields another resumes after
 * the inner one has finished.
 */
#include "engine/base/ScopeExit.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Host : Component {};

struct UntilFrame : IWaitCondition {
    explicit UntilFrame(int64_t frame) : m_frame(frame) {}
    bool keepWaiting() override { return Time::FrameCount() < m_frame; }
    int64_t m_frame;
};

class TaskTest : public Testing::EngineTest {
protected:
    // Repeat writes to the trace when it is torn down, so tasks still running must end here, while
    // m_trace exists; members are destroyed before the base class.
    ~TaskTest() override { m_host.StopAllTasks(); }

    void Note(const std::string& what) { m_trace.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Task Inner() {
        Note("inner");
        co_yield Wait::NextFrame();
    }

    Task EveryKindOfWait() {
        co_yield Inner();
        Note("resumed");
        co_yield Wait::EndOfFrame();
        Note("end");
        // At half speed 0.045 s of game time take 0.09 s, six frames from frame 1 to 7; the same
        // span in real time takes three, to frame 10.
        Time::SetScale(0.5f);
        co_yield Wait::Seconds(0.045f);
        Note("game");
        co_yield Wait::RealSeconds(0.045f);
        Note("real");
        co_yield std::make_shared<UntilFrame>(15);
        Note("condition");
    }

    /// Runs `step` in every frame.
    Task Repeat(std::string name, Action step) {
        // Runs when the coroutine is left by an exception or destroyed while it waits, so the
        // trace shows when a task really ended.
        const ScopeExit cleanUp([&] { Note(name + " ends"); });
        while (true) {
            co_yield Wait::NextFrame();
            step();
            Note(name);
        }
    }

    Task Around(Task inner) {
        co_yield inner;
        Note("never");
    }

    Testing::Trace m_trace;
    Host& m_host = SceneObject::Create("host").AddComponent<Host>();
};

TEST_F(TaskTest, EachWaitEndsInItsFrame) {
    m_host.StartTask(EveryKindOfWait());
    StepFrames(20);
    EXPECT_THAT(m_trace, ElementsAre("inner@0", "resumed@1", "end@1", "game@7", "real@10", "condition@15"));
}

TEST_F(TaskTest, OneThatThrowsOrStopsDisturbsNoOther) {
    // Declared ahead of its value because the step captures it by reference and must find the
    // finished task there.
    Task stopsItself;
    const Task victim = Repeat("victim", [] {});
    stopsItself = Repeat("self", [&] {
        // Stopping the running task does not cut it off: it goes on to note "self@1" and ends at
        // its next wait. The waiting victim ends on the spot, before its turn in that frame.
        m_host.StopTask(stopsItself);
        m_host.StopTask(victim);
    });
    // The exception also ends the outer task, which therefore does not get to note "never".
    m_host.StartTask(Around(Repeat("thrower", [] { throw std::runtime_error("boom"); })));
    m_host.StartTask(stopsItself);
    m_host.StartTask(victim);
    m_host.StartTask(Repeat("steady", [] {}));
    StepFrames(2);

    EXPECT_THAT(m_trace, ElementsAre("thrower ends@1", "victim ends@1", "self@1", "self ends@1", "steady@1",
                                     "steady@2"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(TaskTest, TasksEndWithTheirObjectsActivity) {
    m_host.StartTask(Around(Repeat("nested", [] {})));
    // Disabling the component leaves its task running; deactivating the object ends it, inner task
    // included, and activating the object again does not bring it back. A task started in between
    // is refused with an error and runs no line.
    m_host.SetEnabled(false);
    StepFrames();
    m_host.Owner().SetActive(false);
    m_host.StartTask(Inner());
    m_host.Owner().SetActive(true);
    StepFrames();

    EXPECT_THAT(m_trace, ElementsAre("nested@1", "nested ends@1"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("inactive object 'host'")));
}

}  // namespace
}  // namespace Zorlo::Engine
