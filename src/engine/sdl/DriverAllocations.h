/// Keeps what the graphics driver allocates while the window and its context are made, and while it
/// draws, out of the leak checker's sight. The driver keeps lists of its own settings for the life of the
/// process and lets go of them only by unloading itself, after which the checker would report them on every
/// run of a sanitized build. Everything else stays checked. Does nothing in other builds.
#pragma once

#include "engine/base/Sanitizer.h"

namespace Zorlo::Engine::Sdl {

class DriverAllocations {
public:
#ifdef ZORLO_ADDRESS_SANITIZER
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    // Not trivial, so that a guard is not taken for an unused variable.
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace Zorlo::Engine::Sdl
