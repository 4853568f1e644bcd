#include "engine/platform/Clock.h"

#include <algorithm>
#include <thread>

namespace Zorlo::Engine {

// Frames keep to a grid, so oversleeping does not add up; a late frame moves the grid.
void RealClock::AwaitFrame(Duration shortestFrame) {
    m_lastFrame = std::max(m_lastFrame + shortestFrame, Elapsed());
    std::this_thread::sleep_until(m_start + m_lastFrame);
}

}  // namespace Zorlo::Engine
