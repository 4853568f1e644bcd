/// The phone's services as the client's frame calls them. On this machine they are the desktop stand-ins,
/// whose restart and exit reach the client's own.
#pragma once

#include "framework/app/Subsystems.h"

namespace Zorlo {

class ClientPlatform final : public Subsystems::Platform {
public:
    /// Installs this, with the desktop activity and push service unless a program has put its own in.
    static void Install();

    void AttachServices(Engine::SceneObject& boot) override;
    bool Owns(const Engine::SceneObject& root) const override;
    /// The activity's, or the machine's when the activity cannot answer.
    std::string GetSystemLanguage() override;
    void CleanNotification() override;
    void LogoutAnalytics() override;
    void FlushAnalytics() override;
    void LeaveVoiceChat() override;
    void ExitGame() override;
    void RestartApp() override;
};

namespace ClientRestart {

/// Asks the client to leave its loop and then to run again, as a new process with the same command line.
void Request();
/// Whether a restart was asked for since the last call. The request outlasts the engine's shutdown.
bool TakeRequest();
/// Replaces the process, when a restart was asked for; returns only when it was not, or could not be.
void ReplaceProcessIfRequested();

}  // namespace ClientRestart

}  // namespace Zorlo
