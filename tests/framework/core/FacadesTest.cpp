/*
 * Exercises the facades through which the game reaches the clock, pauses, the frame rate, tasks,
 * hand-offs to the main thread and components. Time comes from a clock that the tests move by
 * hand, so the limits can be checked to the millisecond. The engine sees a new time only once it
 * reads the clock, and queued work runs only when frames are stepped.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"
#include "framework/core/facades/GUInterface.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "math/XDefine.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using FacadesTest = Testing::FrameworkTest;

// Adds its letter as soon as it is started, then lasts one more frame. The string is held by
// reference and must outlive the task.
Task Append(std::string& text, char letter) {
    text += letter;
    co_yield Wait::NextFrame();
}

TEST_F(FacadesTest, TheServerClockTicksWithTheProcessClocksWholeSeconds) {
    GameEngine& engine = XInterface::GameEngine();
    Clock().Advance(5999ms);
    engine.ReadClock();
    EXPECT_EQ(engine.GetServerTimeNow(), 5);

    engine.UpdateServerTime(1000);
    EXPECT_EQ(engine.GetServerTimeNow(), 1000);
    // The process clock goes from 5999 to 6000 ms. That begins a new whole second, so the server
    // time rises by 1 after a single millisecond.
    Clock().Advance(1ms);
    engine.ReadClock();
    EXPECT_EQ(engine.GetServerTimeNow(), 1001);
    EXPECT_EQ(engine.DeltaMS(), 1);
}

TEST_F(FacadesTest, APauseEndsWhenItsTimeIsUp) {
    GameEngine& engine = XInterface::GameEngine();
    // The advances add up: 99 ms and then 1 ms reach the limit of 100, at which the pause is
    // already over.
    const auto isPausedAfter = [&](std::chrono::milliseconds time) {
        Clock().Advance(time);
        engine.ReadClock();
        return engine.UpdatePause();
    };
    engine.SetPause(100);
    EXPECT_TRUE(isPausedAfter(99ms));
    EXPECT_FALSE(isPausedAfter(1ms));

    EXPECT_TRUE(engine.TogglePause());
    // A toggled pause has a limit too, of 24 hours.
    EXPECT_TRUE(isPausedAfter(24h - 1ms));
    EXPECT_FALSE(isPausedAfter(1ms));
}

TEST_F(FacadesTest, TheFrameRateSetsVerticalSyncAndTheLengthOfAYield) {
    GameEngine& engine = XInterface::GameEngine();
    engine.SetFrameRate(30);
    EXPECT_EQ(Engine::Settings().qualityLevel, 0) << "30 is the rate at load, so nothing changes.";

    // 45 comes first so that 30 is a real change by its turn. Frame lengths are rounded down: 1000
    // / 45 gives 22.
    for (const auto [rate, vSync, frameMS] : {std::array{45, 0, 22}, {30, 2, 33}, {60, 1, 16}}) {
        engine.SetFrameRate(rate);
        EXPECT_EQ(Engine::Settings().targetFrameRate, rate);
        EXPECT_EQ(Engine::Settings().vSyncCount, vSync);
        EXPECT_EQ(XDefine::DYNAMIC_MS_PER_RENDER_FRAME, frameMS);
    }

    int64_t calledAtMS = 0;
    Clock().SetStep(1ms);
    XInterface::Yield(3, [&] { calledAtMS = XInterface::RuntimeMS(); });
    StepFrames(100);
    // The rate is still 60 from the loop, so three frames of 16 ms make 48, however many frames
    // are really stepped.
    EXPECT_EQ(calledAtMS, 48);
}

TEST_F(FacadesTest, LinkedTasksRunInTurn) {
    std::string text;
    XInterface::StartTask(std::vector{Append(text, 'a'), Append(text, 'b')});
    // The first task starts within the call; the second waits until the first has ended.
    EXPECT_EQ(text, "a");
    StepFrames();
    EXPECT_EQ(text, "ab");
}

TEST_F(FacadesTest, AFailedHandOffLosesNoOtherAndNewWorkWaitsAFrame) {
    std::string text;
    XInterface::CallActionAtMainThread([&] {
        XInterface::CallActionAtMainThread([&] { text += 'c'; });
        text += 'a';
    });
    XInterface::CallActionAtMainThread([] { throw std::runtime_error("boom"); });
    XInterface::CallActionAtMainThread([&] { text += 'b'; });
    StepFrames();
    // The exception ends the hand-offs for this frame, so 'b' waits for the next one. It still
    // runs before 'c', which was queued later, from inside the first hand-off.
    EXPECT_EQ(text, "a");
    StepFrames();
    EXPECT_EQ(text, "abc");
    EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("boom")));
}

TEST_F(FacadesTest, ADestroyedComponentCountsAsGoneAtOnceAndSparesItsObject) {
    struct Extra : XBehaviour {};
    const Handle<Extra> extra = XInterface::AddComponent<Extra>();
    // Adding the same type again returns the component that is already there.
    EXPECT_EQ(XInterface::AddComponent<Extra>(), extra);

    XInterface::DestroyComponent<Extra>();
    EXPECT_TRUE(XObject::IsDestroyed(extra));
    EXPECT_FALSE(XObject::IsDestroyed(XInterface::bootObject()));
    StepFrames();
    // The handle itself turns empty only after a frame, while IsDestroyed answers true at once.
    EXPECT_FALSE(extra);
}

TEST(GUInterface, ShortNamesIgnoreCaseAndOthersComeBackUnchanged) {
    EXPECT_EQ(GUInterface::GetCacheTemplate("Shadow"), "Other/mianpian.prefab");
    EXPECT_EQ(GUInterface::GetCacheTemplate("blackquadmask"), "Other/BlackQuadMask.prefab");
    // No entry matches this name, so it is returned as given, capitals included.
    EXPECT_EQ(GUInterface::GetCacheTemplate("Circler"), "Circler");
}

}  // namespace
}  // namespace Zorlo
