/// The source of all time. The real clock can be swapped for a stepped one, which lets a test pass a
/// one-minute time-out in milliseconds.
#pragma once

#include <atomic>
#include <chrono>

namespace Zorlo::Engine {

class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using WallTime = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;

    /// Monotonic, from the clock's creation. Any thread may ask.
    virtual Duration Elapsed() const = 0;
    /// The calendar's time. Any thread may ask.
    virtual WallTime Now() const = 0;
    /// Returns when the next frame is due.
    virtual void AwaitFrame(Duration shortestFrame) = 0;
};

class RealClock final : public Clock {
public:
    Duration Elapsed() const override { return std::chrono::steady_clock::now() - m_start; }
    WallTime Now() const override { return std::chrono::system_clock::now(); }
    void AwaitFrame(Duration shortestFrame) override;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    Duration m_lastFrame{};
};

/// Moves by a fixed step each frame, and never sleeps.
class SteppedClock final : public Clock {
public:
    /// Rounded up, so that sixty steps make a full second.
    static constexpr Duration kSixtiethOfASecond{16'666'667};

    Duration Elapsed() const override { return m_elapsed; }
    WallTime Now() const override { return m_start.load() + Elapsed(); }
    void AwaitFrame(Duration) override { Advance(m_step); }

    void Advance(Duration duration) { m_elapsed = Elapsed() + duration; }
    void SetStep(Duration step) { m_step = step; }
    void SetNow(WallTime now) { m_start = now - Elapsed(); }

private:
    std::atomic<WallTime> m_start = std::chrono::system_clock::now();
    std::atomic<Duration> m_elapsed{};
    Duration m_step = kSixtiethOfASecond;
};

}  // namespace Zorlo::Engine
