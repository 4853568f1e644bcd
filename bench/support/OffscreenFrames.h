/// Whole engine frames drawn into an offscreen window, for the frame benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

namespace Zorlo::Engine::Sdl {
class SdlBackEnd;
}  // namespace Zorlo::Engine::Sdl

namespace Zorlo::Bench {

/// Opens the window and puts the engine on a stepped clock, which does not wait for the next sixtieth of a
/// second, so a frame's time is its own. Without a window the benchmark is skipped, saying why. Make it
/// before what the frames draw, so that the real clock comes back after that is gone.
class OffscreenFrames {
public:
    explicit OffscreenFrames(benchmark::State& state);
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    bool IsOpen() const { return m_window != nullptr; }
    /// Frames that settle what the first ones make: layouts, textures sent to the device.
    void Step(int count);
    /// One frame an iteration, with its allocations counted; the items are frames.
    void Time(benchmark::State& state);

private:
    void OneFrame();

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_window;
};

}  // namespace Zorlo::Bench
