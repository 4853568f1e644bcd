/*
 * Runs small tasks that write letters into one shared trace, so an expected string states exactly
 * what ran and in which order. StartTask takes a task's first step at once and returns whether the
 * task is still live; Pass() then runs one pass over the live tasks and returns what that pass
 * alone wrote. In the traces "(" and ")" bracket a nested task, "~" marks a freed frame and "." a
 * finished action.
 */
#include "engine/base/ScopeExit.h"
#include "framework/core/tasks/XTask.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

// The fixture is itself the holder that the manager is built with, so setting m_pausedKey pauses
// the task with that key.
class XTaskMgrTest : public Testing::EngineTest, public ITaskHolder {
protected:
    bool IsPauseTask(int32_t lcoKey) const override { return lcoKey == m_pausedKey; }

    /// Writes its name in each of its steps.
    Task Steps(char name, int steps = 1000) {
        // The first letter comes before any wait, so steps = 1 finishes without suspending and
        // steps = 3 needs StartTask and two passes.
        for (m_trace += name; steps > 1; --steps) {
            co_yield Wait::Seconds(60);
            m_trace += name;
        }
    }

    /// Brackets the nested task, and writes a "~" when its own frame is freed.
    Task Around(Task nested) {
        // The guard lives in the coroutine frame, so it also fires when the task is dropped at its
        // co_yield. A "~" without a ")" before it therefore shows a task that was ended early.
        const ScopeExit freed([this] { m_trace += '~'; });
        m_trace += '(';
        co_yield nested;
        m_trace += ')';
    }

    /// Acts after that many pauses, then writes a "." and finishes.
    Task After(int pauses, Action action) {
        // With pauses = 0 the action runs inside StartTask, with 1 in the first pass after it.
        for (; pauses > 0; --pauses)
            co_yield Wait::NextFrame();
        action();
        m_trace += '.';
    }

    std::string TakeTrace() { return std::exchange(m_trace, {}); }
    std::string Pass() {
        m_trace.clear();
        m_tasks->OnRunTask(100);
        return TakeTrace();
    }

    std::string m_trace;
    int32_t m_pausedKey = 0;
    // Declared after m_trace so that it is destroyed first: frames freed along with the manager
    // still write their "~" to the trace.
    std::unique_ptr<XTaskMgr> m_tasks = std::make_unique<XTaskMgr>(*this);
};

TEST_F(XTaskMgrTest, NestedTasksStartAndReturnWithinOneStep) {
    EXPECT_FALSE(m_tasks->StartTask(1, Around(Around(Steps('a', 1)))));
    EXPECT_EQ(TakeTrace(), "((a)~)~");
    EXPECT_EQ(m_tasks->SlotCount(), 0);

    EXPECT_TRUE(m_tasks->StartTask(1, Around(Steps('a', 3))));
    EXPECT_EQ(TakeTrace(), "(a");
    EXPECT_EQ(Pass(), "a");
    EXPECT_TRUE(m_tasks->ContainsTask(1));
    // The nested task's last letter, the outer task's ")" and the freeing of its frame all fall
    // into one step.
    EXPECT_EQ(Pass(), "a)~");
    EXPECT_FALSE(m_tasks->ContainsTask(1));
}

TEST_F(XTaskMgrTest, ATaskThatHandsOutItselfWaitsOnePass) {
    struct Selfish : ITask, std::enable_shared_from_this<Selfish> {
        bool MoveNext() override { return ++steps < 10; }
        Wait Current() const override { return std::const_pointer_cast<Selfish>(shared_from_this()); }
        int steps = 0;
    };
    const auto task = std::make_shared<Selfish>();
    m_tasks->StartTask(1, task);
    Pass();
    // If the task were entered again as soon as it handed itself out, MoveNext would run on to 10
    // within one step.
    EXPECT_EQ(task->steps, 2);
}

TEST_F(XTaskMgrTest, TasksRunInTheOrderInWhichTheyBecameLiveUnlessPaused) {
    m_tasks->StartTask(9, After(1, [&] { m_tasks->StartTask(1, Steps('c')); }));
    m_tasks->StartTask(8, Steps('a'));
    m_tasks->StartTask(7, Steps('b'));
    // Key 1 is started during the pass: "c" comes from StartTask, "." from the task that called
    // it, and the new task, placed last, still gets its turn after a and b. The keys descend, so
    // running by key would give another order.
    EXPECT_EQ(Pass(), "c.abc");
    m_pausedKey = 7;
    EXPECT_EQ(Pass(), "ac");
    m_pausedKey = 0;

    // A key that is still live is refused, while stopping an unknown key does nothing.
    EXPECT_THROW(m_tasks->StartTask(8, Steps('x')), std::invalid_argument);
    m_tasks->StopTask(1234);
    EXPECT_EQ(Pass(), "abc");
}

TEST_F(XTaskMgrTest, CompactionKeepsTheOrderAndTheKeys) {
    // Keys 100, 200 and 300 get long tasks named 1, 2 and 3; the other 297 end in the first pass.
    for (int32_t key = 1; key <= 300; ++key)
        m_tasks->StartTask(key, key % 100 == 0 ? Steps(static_cast<char>('0' + key / 100)) : Steps('x', 2));
    Pass();
    EXPECT_EQ(Pass(), "123");
    EXPECT_EQ(m_tasks->SlotCount(), 3);

    m_tasks->StopTask(200);
    // The single ended slot survives 63 passes and is gone after the 64th.
    for (int pass = 1; pass < 64; ++pass)
        Pass();
    EXPECT_EQ(m_tasks->SlotCount(), 3);
    EXPECT_EQ(Pass(), "13");
    EXPECT_EQ(m_tasks->SlotCount(), 2);
    // Compaction has moved key 300 to another slot, so stopping it shows that the keys still lead
    // to the right tasks.
    m_tasks->StopTask(300);
    EXPECT_EQ(Pass(), "1");
}

// 63 ended slots, and a task that stops one more: ahead of the pass it is the 64th that the pass meets,
// behind it the pass meets 63 and leaves them to the next.
TEST_F(XTaskMgrTest, APassCompactsWhenItMeetsEnoughEndedSlots) {
    for (const bool ahead : {true, false}) {
        m_tasks->DoBegin();
        // The stopped task lies after the stopper in the first case (key 3) and before it in the
        // second (key 2).
        const int32_t stopped = ahead ? 3 : 2;
        m_tasks->StartTask(ahead ? 1 : 2, ahead ? After(1, [&] { m_tasks->StopTask(stopped); }) : Steps('b'));
        for (int32_t key = 100; key < 163; ++key)
            m_tasks->StartTask(key, Steps('x'));
        m_tasks->StartTask(ahead ? 2 : 1, ahead ? Steps('b') : After(1, [&] { m_tasks->StopTask(stopped); }));
        m_tasks->StartTask(3, Steps('c'));
        for (int32_t key = 100; key < 163; ++key)
            m_tasks->StopTask(key);

        EXPECT_EQ(Pass(), ahead ? ".b" : "b.c");
        // The 66 slots are the 63 stopped ones plus keys 1, 2 and 3. In the first case key 2 alone
        // is left after one pass; in the second nothing is removed until the next pass, which
        // leaves key 3.
        EXPECT_EQ(m_tasks->SlotCount(), ahead ? 1 : 66);
        EXPECT_EQ(Pass(), ahead ? "b" : "c");
        EXPECT_EQ(m_tasks->SlotCount(), 1);
    }
}

TEST_F(XTaskMgrTest, ATaskThatIsEndedFromInsideIsFreedAfterItsStepAndNotAdvancedAgain) {
    // In each case "." follows the ending call, because the running step is completed before its
    // frame is freed, and no ")" appears, because the outer task is not resumed. After DoEnd,
    // DoBegin or the manager's destruction the pass also stops short of task 2. The case that
    // resets m_tasks must stay last, since the loop calls DoBegin through that pointer.
    const std::pair<Action, const char*> cases[] = {
        {[&] { m_tasks->StopTask(1); }, ".~b"},
        {[&] { m_tasks->StopTask(1), m_tasks->StartTask(1, Steps('n')); }, "n.~bn"},
        {[&] { m_tasks->DoEnd(); }, ".~"},
        {[&] { m_tasks->DoBegin(), m_tasks->StartTask(3, Steps('n')); }, "n.~"},
        {[&] { m_tasks.reset(); }, ".~"},
    };
    for (const auto& [end, expected] : cases) {
        m_tasks->DoBegin();
        // This second reference must not delay the cleanup: "~" is expected during the pass
        // although the test still holds the task.
        const Task heldElsewhere = Around(After(1, end));
        m_tasks->StartTask(1, heldElsewhere);
        m_tasks->StartTask(2, Steps('b'));
        EXPECT_EQ(Pass(), expected);
    }
}

TEST_F(XTaskMgrTest, NoTaskOutlivesTheBattle) {
    m_tasks->StartTask(1, Around(Steps('a')));
    EXPECT_FALSE(m_tasks->StartTask(2, Around(After(0, [&] { m_tasks->DoEnd(); }))));
    // Task 1 writes "(a" and task 2 "("; DoEnd then frees task 1 ("~"), the action finishes ("."),
    // and task 2 is freed after its own step ("~").
    EXPECT_EQ(TakeTrace(), "(a(~.~");
    EXPECT_FALSE(m_tasks->ContainsTask(1) || m_tasks->ContainsTask(2));
    EXPECT_EQ(Pass(), "");
}

TEST_F(XTaskMgrTest, AnErrorReachesTheCallerAndEndsOnlyTheTaskThatThrew) {
    const Action fail = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(m_tasks->StartTask(1, After(0, fail)), std::runtime_error);
    // Key 1 can be used again at once, so the start that threw left nothing behind.
    m_tasks->StartTask(1, After(1, fail));
    m_tasks->StartTask(2, Around(After(1, fail)));
    m_tasks->StartTask(3, Steps('c'));
    EXPECT_THROW(Pass(), std::runtime_error);
    EXPECT_THROW(Pass(), std::runtime_error);
    // Each throw cut its pass short, so "c" first runs here. Around outlives the failure of its
    // nested task and resumes after it, hence ")~".
    EXPECT_EQ(Pass(), ")~c");
    EXPECT_FALSE(m_tasks->ContainsTask(1) || m_tasks->ContainsTask(2));
}

TEST_F(XTaskMgrTest, AWrappedTaskEndsWhenItsWrapperIsStoppedOrReset) {
    const auto stopped = std::make_shared<XTask>(Steps('a'));
    const auto reset = std::make_shared<XTask>(Around(Steps('b', 3)));
    m_tasks->StartTask(1, stopped);
    m_tasks->StartTask(2, reset);
    EXPECT_EQ(Pass(), "ab");
    stopped->SetStop();
    reset->Reset();
    // SetStop silences a. After Reset the nested b still takes its third and last step, but the
    // task around it is not resumed, as no ")" follows.
    EXPECT_EQ(Pass(), "b");
    EXPECT_FALSE(m_tasks->ContainsTask(1) || m_tasks->ContainsTask(2));
}

// A task of its own keeps its place among the stacks, and ends and stops as they do.
TEST_F(XTaskMgrTest, ATaskWithoutAStackRunsAmongTheOthersInTheirOrder) {
    struct Own : ScheduledTask {
        Own(std::string& trace, char name, int steps) : trace(trace), name(name), steps(steps) {}
        // Returns whether steps are left, so with steps = 1 the task is over within StartTask,
        // which then returns false.
        bool Advance(const ActiveRuns::Run&) override {
            trace += name;
            if (onStep)
                std::exchange(onStep, nullptr)();
            return --steps > 0;
        }
        std::string& trace;
        char name;
        int steps;
        Action onStep;
    };
    const auto own = std::make_shared<Own>(m_trace, 'o', 3);
    m_tasks->StartTask(1, Steps('a'));
    EXPECT_FALSE(m_tasks->StartTask(2, std::make_shared<Own>(m_trace, 'x', 1)));
    EXPECT_TRUE(m_tasks->StartTask(3, own));
    m_tasks->StartTask(4, Steps('b'));
    EXPECT_EQ(TakeTrace(), "axob");
    EXPECT_EQ(Pass(), "aob");
    EXPECT_EQ(Pass(), "aob");
    EXPECT_FALSE(m_tasks->ContainsTask(3));

    const auto stopsItself = std::make_shared<Own>(m_trace, 's', 5);
    m_tasks->StartTask(3, stopsItself);
    // Set after StartTask, which has already taken the first step. The stop must win although
    // Advance then returns true, and the reused key now runs behind b.
    stopsItself->onStep = [&] { m_tasks->StopTask(3); };
    EXPECT_EQ(Pass(), "abs");
    EXPECT_FALSE(m_tasks->ContainsTask(3));
    EXPECT_EQ(Pass(), "ab");
}

}  // namespace
}  // namespace Zorlo
