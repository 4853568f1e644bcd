/// What the start-up, the frame loop and the logout ask of the subsystems that a program plugs in. Each may
/// be left out: its steps are then passed over, and the start-up waits in the first state that needs it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/base/ProcessWide.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

namespace Engine {
class SceneObject;
}

struct Subsystems {
    struct Network {
        virtual ~Network() = default;
        virtual void OnRun() = 0;
        virtual void OnRunLater() = 0;
        /// The application has paused or resumed: the main connection shows that it is alive.
        virtual void CheckRelogin() = 0;
        virtual void ClearOnlyFromEngine() = 0;
    };

    struct Updater {
        virtual ~Updater() = default;
        virtual void Init() = 0;
        virtual void OnRun() = 0;
    };

    /// Scenes, sound, touch, tweens and windows.
    struct Presentation {
        virtual ~Presentation() = default;
        /// Puts the sound and touch components on the boot object.
        virtual void InitInterface() = 0;
        virtual void InitWindows() = 0;
        /// Waits for the frame's end, and shows that frame below an object named kCaptureRootName.
        virtual Task Capture() = 0;
        virtual void KillTweens() = 0;
        virtual void ClearWindows() = 0;
    };

    struct WorldMap {
        virtual ~WorldMap() = default;
        virtual void OnRun() = 0;
        virtual void OnRunLater() = 0;
    };

    /// The phone's services.
    struct Platform {
        virtual ~Platform() = default;
        /// Adds the voice listener to the boot object, and makes the analytics' object.
        virtual void AttachServices(Engine::SceneObject& boot) = 0;
        /// True for a root that a service has made for itself, which a logout spares.
        virtual bool Owns(const Engine::SceneObject& root) const = 0;
        virtual std::string GetSystemLanguage() = 0;
        virtual void CleanNotification() = 0;
        virtual void LogoutAnalytics() = 0;
        virtual void FlushAnalytics() = 0;
        virtual void LeaveVoiceChat() = 0;
        virtual void ExitGame() = 0;
        /// Asks the platform to start the application anew; the caller goes on as if it had.
        virtual void RestartApp() = 0;
    };

    static constexpr std::string_view kCaptureRootName = "__capture_root";

    static Subsystems& Installed() { return ProcessWide<Subsystems>(); }

    std::unique_ptr<Network> network;
    std::unique_ptr<Updater> updater;
    std::unique_ptr<Presentation> presentation;
    std::unique_ptr<WorldMap> worldMap;
    std::unique_ptr<Platform> platform;
};

/// Runs a step of a subsystem, if that is installed: `Tell(&Subsystems::Network::OnRun)`.
template <class Subsystem, class... Params, class... Args>
void Tell(void (Subsystem::*step)(Params...), Args&&... args) {
    Subsystems& all = Subsystems::Installed();
    const auto slots = std::tie(all.network, all.updater, all.presentation, all.worldMap, all.platform);
    if (const auto& subsystem = std::get<std::unique_ptr<Subsystem>&>(slots))
        (subsystem.get()->*step)(std::forward<Args>(args)...);
}

}  // namespace Zorlo
