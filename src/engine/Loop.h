/// The engine's heartbeat. A program steps frames until it is asked to quit, then calls Quit and Shutdown.
#pragma once

#include "engine/base/Delegate.h"

namespace Zorlo::Engine::Loop {

/// One frame: the clock; loads; messages to scene objects; starts, updates, delayed calls, tasks, tweens and
/// late updates; the drawing; the notices of renderers that came into view or left it; the tasks that wait
/// for the frame's end; destructions; preferences.
void Step();

/// What draws the frame. A back end installs it, and removes it (null) before it goes; without one
/// nothing is drawn. An error it throws is logged and the frame goes on.
void SetFrameDraw(Delegate<void()> draw);

/// The application goes to the background, or comes back.
void NotifyPause(bool isPause);

/// Asks the program to leave its loop. Safe on any thread.
void RequestQuit();
bool IsQuitRequested();

/// Sends the quit notice.
void Quit();

/// Stops every task, destroys the scene with its notices, and then all process-wide state.
void Shutdown();

}  // namespace Zorlo::Engine::Loop
