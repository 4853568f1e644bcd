/// The frame clock. Its values are read once at the start of a frame, and are the main thread's.
#pragma once

#include <cstdint>
#include <memory>

namespace Zorlo::Engine {

class Clock;

namespace Time {

/// The real clock unless another was installed.
Clock& GetClock();
/// Call before the first frame and before any thread starts.
void SetClock(std::unique_ptr<Clock> clock);

/// Frames begun so far.
int64_t FrameCount();

/// Game time: follows the scale, and counts a stall as a third of a second at most.
double Seconds();
float DeltaSeconds();
float Scale();
void SetScale(float scale);

/// The clock's own time at the start of this frame.
double UnscaledSeconds();
float UnscaledDeltaSeconds();

/// The clock's own time at this very moment.
double RealSeconds();

/// The frame loop's: waits until a frame is due, then reads the clock.
void BeginFrame();

}  // namespace Time

}  // namespace Zorlo::Engine
