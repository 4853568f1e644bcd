/*
 * Carries the engine's callbacks to the client: creation starts it, each update runs a frame, and
 * pausing and quitting are passed on. One flag, set at the end of a successful creation, decides
 * whether this component does any of that.
 */
#include "framework/app/GameEngineComponent.h"

#include "assets/ABPath.h"
#include "framework/app/FrameLoop.h"
#include "framework/app/LogoutSteps.h"
#include "framework/app/Startup.h"
#include "framework/app/Subsystems.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

void GameEngineComponent::Boot() {
    Engine::SceneObject::Create("GameEngine").AddComponent<GameEngineComponent>();
}

void GameEngineComponent::OnCreate() {
    // A ready engine means that another component has already started the client, so this one
    // stays idle.
    if (XInterface::GameEngine().IsEngineReady())
        return;
    XInterface::DoGamePrepare(*this);
    // The logout's steps are installed before the start, so a logout has them from the first state
    // on.
    XInterface::LogoutCtrl().SetSteps(std::make_unique<LogoutSteps>());
    Startup::DoGameStart();
    // Set last, so an exception during the start leaves the callbacks below switched off.
    m_drivesClient = true;
}

void GameEngineComponent::OnStart() {
    if (m_drivesClient)
        Tell(&Subsystems::Platform::AttachServices, Owner());
}

void GameEngineComponent::OnUpdate() {
    if (m_drivesClient)
        FrameLoop::OnRun();
}

void GameEngineComponent::OnLateUpdate() {
    if (m_drivesClient)
        FrameLoop::OnRunLater();
}

void GameEngineComponent::OnApplicationPause(bool isPause) {
    if (m_drivesClient)
        XInterface::OnApplicationPause(isPause);
}

void GameEngineComponent::OnApplicationQuit() {
    if (!m_drivesClient)
        return;
    XInterface::GameEngine().OnApplicationQuit();
    if (!ABPath::instance().inEditor())
        XLog::SaveAndQuit();
    Tell(&Subsystems::Platform::LeaveVoiceChat);
}

}  // namespace Zorlo
