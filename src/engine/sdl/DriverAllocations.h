/// Keeps what the graphics driver allocates while the window and its context are made, and while it
/// draws, out of the leak checker's sight. The driver keeps lists of its own settings for the life of the
/// process and lets go of them only by unloading itself, after which the checker would report them on every
/// run of a sanitized build. Everything else stays checked. Does nothing in other builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZORLO_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORLO_LEAK_CHECKER 1
#endif
#endif

#ifdef ZORLO_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace Zorlo::Engine::Sdl {

class DriverAllocations {
public:
#ifdef ZORLO_LEAK_CHECKER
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
