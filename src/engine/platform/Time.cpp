/*
 * Advances two times once per frame: the clock's own, and a game time that is capped and scaled.
 * BeginFrame waits on the clock, reads it and stores the results in one process-wide FrameClock,
 * from which the getters answer unchanged until the next frame. RealSeconds alone asks the clock
 * anew at each call.
 */
#include "engine/platform/Time.h"

#include <algorithm>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"

namespace Zorlo::Engine::Time {

namespace {

constexpr double kLongestGameStepSeconds = 1.0 / 3;

struct FrameClock {
    std::unique_ptr<Clock> clock = std::make_unique<RealClock>();
    int64_t frameCount = 0;
    double seconds = 0;
    double unscaledSeconds = 0;
    float deltaSeconds = 0;
    float unscaledDeltaSeconds = 0;
    float scale = 1;
};

FrameClock& State() { return ProcessWide<FrameClock>(); }

Clock::Duration ShortestFrame() {
    const int32_t rate = Settings().targetFrameRate;
    // A rate of 50 gives 20 ms. The test also keeps a rate of 0 from dividing.
    return rate > 0 ? Clock::Duration(std::chrono::seconds(1)) / rate : Clock::Duration::zero();
}

}  // namespace

Clock& GetClock() { return *State().clock; }
// Starts everything over, the frame count and the scale included. The previous clock is destroyed,
// so references from GetClock must not outlive this call.
void SetClock(std::unique_ptr<Clock> clock) { State() = {.clock = std::move(clock)}; }

int64_t FrameCount() { return State().frameCount; }
double Seconds() { return State().seconds; }
float DeltaSeconds() { return State().deltaSeconds; }
float Scale() { return State().scale; }
// Negative scales become 0, which stops game time but never turns it back.
void SetScale(float scale) { State().scale = std::max(0.0f, scale); }
double UnscaledSeconds() { return State().unscaledSeconds; }
float UnscaledDeltaSeconds() { return State().unscaledDeltaSeconds; }
double RealSeconds() { return std::chrono::duration<double>(GetClock().Elapsed()).count(); }

void BeginFrame() {
    FrameClock& state = State();
    state.clock->AwaitFrame(ShortestFrame());

    const double now = RealSeconds();
    // Needs the previous frame's reading, so it comes before that is overwritten. In the first
    // frame that reading is 0, and the delta is all the time the clock has counted.
    const double delta = now - state.unscaledSeconds;
    // The cap comes before the scale: after a stall of 2 s at scale 0.5, game time moves by 1/6 s,
    // while the unscaled delta is the full 2 s.
    const double gameDelta = std::min(delta, kLongestGameStepSeconds) * static_cast<double>(state.scale);
    ++state.frameCount;
    state.unscaledSeconds = now;
    state.unscaledDeltaSeconds = static_cast<float>(delta);
    state.seconds += gameDelta;
    state.deltaSeconds = static_cast<float>(gameDelta);
}

}  // namespace Zorlo::Engine::Time
