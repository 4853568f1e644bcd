/// Scenes, sound, touch, tweens and windows, as the start-up, the frame loop and the logout reach them.
#pragma once

#include "framework/app/Subsystems.h"

namespace Zorlo {

class ClientPresentation final : public Subsystems::Presentation {
public:
    /// Points the layers below at the windows and the loading manager.
    ClientPresentation();

    void InitInterface() override;
    void InitWindows() override;
    Task Capture() override;
    void KillTweens() override;
    void ClearWindows() override;
};

}  // namespace Zorlo
