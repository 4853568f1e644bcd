/// The base of the hot-update layer's game modules: a message module that also follows the modules' life
/// cycle. Joining the module list is the deriving class's business; a module clears its registrations in its
/// own life-cycle steps.
#pragma once

#include "framework/core/modules/ILogout.h"
#include "net/CmdModule.h"

namespace Zorlo {

class CmdModule2Hot : public CmdModule, public ILogout {
public:
    void OnPreload() override {}
    void OnLogout() override = 0;
    bool KillInstance() override = 0;
    void OnBackstage() override = 0;
};

}  // namespace Zorlo
