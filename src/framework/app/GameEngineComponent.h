/// The boot object's component: where the engine hands control to the client.
#pragma once

#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class GameEngineComponent final : public XBehaviour {
public:
    /// Creates the boot object, which starts the client.
    static void Boot();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool isPause) override;
    void OnApplicationQuit() override;

    /// False for a second boot component, which would otherwise run every frame a second time.
    bool m_drivesClient = false;
};

}  // namespace Zorlo
