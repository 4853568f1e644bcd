/// The client as a program: sets the engine up, boots, steps frames and quits.
#pragma once

#include <memory>

#include "engine/base/ScopeExit.h"

namespace Zorlo {

struct ClientOptions;
namespace Engine::Sdl {
class SdlBackEnd;
}

/// Prints where the start-up stood at the end. False when it had failed; throws when it cannot begin.
bool RunClient(const ClientOptions& options);

/// The client set up as its options say and booted in this process, which steps its frames. The engine
/// is shut down, its process-wide state with it, when this goes. One at a time, on the main thread.
class RunningClient {
public:
    /// Throws when the client cannot begin.
    explicit RunningClient(const ClientOptions& options);
    ~RunningClient();
    RunningClient(const RunningClient&) = delete;
    RunningClient& operator=(const RunningClient&) = delete;

    /// False when the engine did not come up, and no frame should be stepped.
    bool IsReady() const;
    /// One frame: the window's events, the engine's step with its drawing, and the picture shown.
    void StepFrame();
    /// Null when the client draws nothing.
    const Engine::Sdl::SdlBackEnd* Window() const { return m_window.get(); }

private:
    // Declared first so that it runs last, after the window has gone, also when the constructor throws.
    ScopeExit<void (*)()> m_shutDown;
    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_window;
};

}  // namespace Zorlo
