/*
 * Checks when timers fire, with simulated frames of 40 ms that the tests hand to the manager
 * themselves. Besides the timing, the tests cover pausing, callbacks that throw, stop or add
 * timers, and a logout from inside a callback. The manager is the shared one from XInterface, so
 * timers last until they are stopped, used up or ended by a logout.
 */
#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/XTimerMgr.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

class XTimerMgrTest : public Testing::FrameworkTest {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            m_timers.OnRun(40);
    }

    Action Write(char letter) {
        return [this, letter] { m_calls += letter; };
    }

    XTimerMgr& m_timers = XInterface::TimerMgr();
    std::string m_calls;
};

TEST_F(XTimerMgrTest, CallsComeInTheRightFramesOf40Ms) {
    // A count of 0 or -1 repeats without end. An immediate call is made inside AddTimer, is listed
    // as frame 0 and uses up one of the count. An interval of 100 ms is first reached in frame 3,
    // at 120 ms, and an interval of 0 fires once per frame.
    const struct {
        int32_t interval, count;
        bool immediately;
        std::vector<int> frames;
    } cases[] = {
        {100, 3, false, {3, 6, 9}},  // The 20 ms of overshoot are dropped each time.
        {100, 1, true, {0}},          {100, 2, true, {0, 3}}, {200, 0, true, {0, 5, 10}},
        {160, -1, false, {4, 8, 12}}, {0, 2, false, {1, 2}},
    };
    for (const auto& test : cases) {
        int frame = 0;
        std::vector<int> called;
        m_timers.AddTimer(
            test.interval, [&] { called.push_back(frame); }, test.count, test.immediately);
        for (frame = 1; frame <= 12; ++frame)
            Run(1);
        // Ends the endless timers, whose callbacks refer to the local variables of this round.
        m_timers.OnLogout();
        EXPECT_EQ(called, test.frames) << test.interval << " ms, count " << test.count;
    }
}

TEST_F(XTimerMgrTest, APausedTimerKeepsItsTimeAndIgnoresStop) {
    const auto timer = m_timers.AddTimer(120, Write('a'), 0);
    // 80 of the 120 ms have passed when the timer is paused.
    Run(2);
    timer->Pause();
    timer->Stop();
    Run(5);
    EXPECT_EQ(m_calls, "");
    timer->Resume();
    // Only 40 ms were missing, so the call comes in the first of these frames. The other two bring
    // the timer back to 80 ms.
    Run(3);
    // Without the reset, the next frame would complete the 120 ms and write a second "a".
    timer->Reset();
    Run(2);
    timer->Stop();
    Run(5);
    EXPECT_EQ(m_calls, "a");
}

TEST_F(XTimerMgrTest, OneThatThrowsStopsOrAddsDisturbsNoOther) {
    std::shared_ptr<IXTimer> stopsItself;
    const Action addsAnother = [&] { m_timers.AddTimer(0, Write('z'), 1); };
    const Action throws = [] { throw std::runtime_error("boom"); };
    const Action stopsAndAdds = [&] {
        stopsItself->Stop();
        m_timers.AddTimer(0, addsAnother, 1);
    };
    m_timers.AddTimer(0, throws, 0);
    // The callback uses stopsItself, which is set only when AddTimer returns. That works because
    // the first call waits for a run.
    stopsItself = m_timers.AddTimer(0, stopsAndAdds, 0);
    m_timers.AddTimer(0, Write('a'), 0);

    Run(1);
    EXPECT_EQ(m_calls, "a") << "What the last timer adds waits for the next run.";
    Run(2);
    EXPECT_EQ(m_calls, "aaza");
    // Three runs but one error: a timer that throws is not called again, though its count of 0
    // would let it repeat.
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(testing::EndsWith("XTimer.OnRun Errorstd::runtime_error: boom")));
}

TEST_F(XTimerMgrTest, TwoThatRenewThemselvesCannotHoldTheFrame) {
    // This cap ends the test even if a single run would go on renewing for good.
    constexpr int kEndless = 100'000;
    int calls = 0;
    Action renew;
    // The lambda refers to the variable that holds it, so renew is declared first and must outlive
    // the timers' use of it.
    renew = [&] {
        if (++calls < kEndless)
            XInterface::Yield(1, renew);
    };
    XInterface::Yield(1, renew);
    XInterface::Yield(1, renew);

    Run(1);
    const int callsInOneRun = calls;
    ASSERT_LT(callsInOneRun, kEndless);
    Run(1);
    // If one of the two chains had been dropped, the second run would not match the first.
    EXPECT_EQ(calls, 2 * callsInOneRun) << "Neither is lost.";
}

TEST_F(XTimerMgrTest, ALogoutFromInsideATimerEndsThemAll) {
    // 0.08 s are two frames. In the second this timer has its turn before the other one, so "a" is
    // written in the first frame only.
    m_timers.StartTimeDelay(0.08f, [] { XInterface::LogoutModulesOnlyFromEngine(); });
    m_timers.AddTimer(0, Write('a'), 0);
    Run(5);
    EXPECT_EQ(m_calls, "a");
}

}  // namespace
}  // namespace Zorlo
