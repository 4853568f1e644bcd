/// The client's work in each rendered frame, and when the application goes to the background.
#pragma once

#include <cstdint>

namespace Zorlo {

namespace FrameLoop {

/// The start-up machine, the clock, the framework, and the displayed battle unless it is paused. An error
/// ends this frame's step where it stands; the next frame runs as usual.
void OnRun();
/// After all of the frame's updates.
void OnRunLater();

}  // namespace FrameLoop

namespace XInterface {

void OnRun(int32_t deltaTimeMS);
void OnApplicationPause(bool isPause);
void DoModulesBackstage();

}  // namespace XInterface

}  // namespace Zorlo
