/// The boot, and the start-up machine's states: each loads one layer of the client, and after a relogin
/// passes over what is still loaded.
#pragma once

namespace Zorlo::Startup {

/// Once, when the boot object is created.
void DoGameStart();

/// One frame after a logout's teardown: the machine starts over.
void DoGameRestart();

}  // namespace Zorlo::Startup
