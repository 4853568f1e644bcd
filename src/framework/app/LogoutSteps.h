/// How a logout takes the client down to the boot object. A relogin keeps the tables, scripts, bundles and
/// the hot-update layer; a reload, or a logout before any login, drops them.
#pragma once

#include "framework/core/modules/XLogoutCtrl.h"

namespace Zorlo {

class LogoutSteps final : public ILogoutSteps {
public:
    Task CaptureScreen() override;
    void TearDown() override;
    void Restart() override;
    void Quit() override;
};

namespace XInterface {

/// The framework's share of the teardown.
void Destroy();

}  // namespace XInterface

}  // namespace Zorlo
