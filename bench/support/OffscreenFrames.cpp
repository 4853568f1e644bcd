/*
 * Opens a headless, muted SDL back end and steps the engine inside it, untimed through Step or
 * measured through Time. The window and the stepped clock go together: the clock is set only after
 * the window opens, and the destructor restores the real one only if it did.
 */
#include "support/OffscreenFrames.h"

#include "engine/Loop.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "engine/sdl/SdlBackEnd.h"
#include "support/AllocationCounter.h"

namespace Zorlo::Bench {

OffscreenFrames::OffscreenFrames(benchmark::State& state) {
    try {
        m_window = std::make_unique<Engine::Sdl::SdlBackEnd>(
            Engine::Sdl::BackEndOptions{.headless = true, .mute = true});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Engine::Time::SetClock(std::make_unique<Engine::SteppedClock>());
}

OffscreenFrames::~OffscreenFrames() {
    if (m_window)
        Engine::Time::SetClock(std::make_unique<Engine::RealClock>());
}

void OffscreenFrames::OneFrame() {
    m_window->BeginFrame();
    Engine::Loop::Step();
    m_window->Present();
}

void OffscreenFrames::Step(int count) {
    for (int i = 0; i < count; ++i)
        OneFrame();
}

void OffscreenFrames::Time(benchmark::State& state) {
    {
        // The inner block ends the counter, whose destructor writes its figure, right after the
        // loop.
        const AllocationCounter counter(state);
        for (auto _ : state)
            OneFrame();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace Zorlo::Bench
