/*
 * Checks how long script waits last on each time axis. A test creates a wait or timer check for a
 * running script and polls it between steps, which are logic frames, steps of the holder or
 * rendered frames. The strict axis counts logic frames of 100 ms, the lazy one the time that has
 * passed. The solo test runs whole scripts instead and reads their trace.
 */
#include "battle/flow/solo/SoloMgr.h"
#include "engine/platform/Clock.h"
#include "script/LScriptCheck.h"
#include "script/values/LRVRun.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

class Waits : public ScriptTest {
protected:
    explicit Waits(BattleMode mode = BattleMode::AttackLand) : ScriptTest(mode) {
        // A wait of 0 does not end by itself, so this script stays alive as long as a test needs
        // it.
        AddScript("idle", Tags({{"init", {Call("wait", {0})}}}));
    }

    const ILScript& Idle(TimeAxis axis) {
        return *Scripts().GetScript(m_owner->StartScript(LScriptType::SCRIPT_TYPE_NONE, axis, "idle").key);
    }

    /// How many steps pass before the wait is over, when it is polled twice before each; -1 for too many.
    static int StepsUntilOver(LScriptEnumerator wait, const auto& step) {
        for (int steps = 0; steps < 50; ++steps, step()) {
            // The second poll comes without a step in between and must not count the same frame
            // twice.
            if (!wait.Poll() || !wait.Poll())
                return steps;
        }
        return -1;
    }
};

TEST_F(Waits, TheStrictAxisCountsEachLogicFrameInWhichItIsPolled) {
    const ILScript& script = Idle(TimeAxis::StrictAxis);
    // Times are rounded up to whole frames: 101 ms takes 2 and 250 ms takes 3. Zero or less waits
    // without end, and then the callback is not called.
    for (const auto& [ms, frames] : {std::pair{1, 1}, {100, 1}, {101, 2}, {250, 3}, {0, -1}, {-5, -1}}) {
        int callbacks = 0;
        EXPECT_EQ(StepsUntilOver(LScriptCheck::CreateWaitCheck(script, ms, [&] { ++callbacks; }),
                                 [&] { RunFrames(1); }),
                  frames)
            << ms;
        EXPECT_EQ(callbacks, frames > 0 ? 1 : 0);
    }
    // Five frames pass between polls but count as one, so 300 ms still takes 3 steps.
    EXPECT_EQ(StepsUntilOver(LScriptCheck::CreateWaitCheck(script, 300), [&] { RunFrames(5); }), 3);
}

TEST_F(Waits, AWaitOutlivesItsScriptAndIsThenOver) {
    const int32_t key = m_owner->StartScript(LScriptType::SCRIPT_TYPE_NONE, TimeAxis::StrictAxis, "idle").key;
    // With 0 the wait has no end of its own, so only the stopped script can end it.
    LScriptEnumerator wait = LScriptCheck::CreateWaitCheck(*Scripts().GetScript(key), 0);
    EXPECT_TRUE(wait.Poll());
    Scripts().StopScript(key);
    RunFrames(1);
    ASSERT_FALSE(Scripts().GetScript(key));
    EXPECT_FALSE(wait.Poll());
}

TEST_F(Waits, ATimerCheckEndsWithItsConditionOrItsTime) {
    const ILScript& script = Idle(TimeAxis::StrictAxis);
    const auto framesUntilOver = [&](int32_t timeoutMS, int32_t holdsAfter) {
        const int32_t frame = m_root.NowBigFrame() + holdsAfter;
        return StepsUntilOver(
            LScriptCheck::CreateTimerCheck(script, timeoutMS, [&] { return m_root.NowBigFrame() >= frame; }),
            [&] { RunFrames(1); });
    };
    // The condition wins at once, then the time after 5 frames. A timeout of 0 sets no limit, so
    // the third ends with its condition after 9.
    EXPECT_EQ(framesUntilOver(500, 0), 0);
    EXPECT_EQ(framesUntilOver(500, 9), 5);
    EXPECT_EQ(framesUntilOver(0, 9), 9);
}

TEST_F(Waits, WithoutAViewTheLazyAxisCountsTheHoldersSteps) {
    m_root.OnRun(40);
    // Steps of 40 ms reach 100 on the third, at 120.
    EXPECT_EQ(StepsUntilOver(LScriptCheck::CreateWaitCheck(Idle(TimeAxis::LazyAxis), 100),
                             [&] { m_root.OnRun(40); }),
              3);
}

TEST_F(Waits, ASoloHoldsUpTheWaitsOfAllButItsOwnScripts) {
    AddScript("test", Tags({{"init", {Call("wait", {200}), Call("trace", {"who"})}, {"who"}}}));
    Start("test", LRVRun{"bystander"});
    TimeAxis soloAxis = TimeAxis::StrictAxis;
    // Replaces soloAxis with the axis that the solo's own scripts have to be started on.
    const int32_t solo = m_root.SoloMgr().TryStartSolo(m_owner, 10'000, soloAxis);
    m_owner->StartScript(LScriptType::SCRIPT_TYPE_NONE, soloAxis, "test", nullptr, LRVRun{"performer"});
    EXPECT_EQ(RunFrames(5), Trace{"2: performer"});
    m_root.SoloMgr().TryStopSolo(solo);
    // The bystander needs its full 2 frames after the solo's end at frame 5, so none of the solo
    // counted towards its wait.
    EXPECT_EQ(RunFrames(5), Trace{"7: bystander"});
}

class DisplayedWaits : public Waits {
protected:
    DisplayedWaits() : Waits(BattleMode::ClientReplay) {}
};

TEST_F(DisplayedWaits, TheLazyAxisCountsRenderedFramesInWholeMilliseconds) {
    Clock().SetStep(std::chrono::microseconds(33'400));
    const auto renderFrame = [&] {
        StepFrames();
        m_root.OnRun(1);
    };
    renderFrame();
    // Each frame of 33.4 ms counts as 33, and 30 of them make 990, just short of 991. With the
    // fractions kept, 30 would be enough.
    EXPECT_EQ(StepsUntilOver(LScriptCheck::CreateWaitCheck(Idle(TimeAxis::LazyAxis), 991), renderFrame), 31);
}

}  // namespace
}  // namespace Zorlo::Testing
