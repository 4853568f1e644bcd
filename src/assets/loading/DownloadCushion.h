/// The window that covers the game for as long as any load waits for a download.
#pragma once

#include "assets/DownloadHooks.h"

namespace Zorlo {

class DownloadCushion {
public:
    /// One load's wait. It ends with the object, so a load that is stopped leaves no mark behind.
    class Waiter {
    public:
        explicit Waiter(DownloadCushion& cushion);
        Waiter(const Waiter&) = delete;
        Waiter& operator=(const Waiter&) = delete;
        ~Waiter();

    private:
        DownloadCushion& m_cushion;
    };

    explicit DownloadCushion(const DownloadHooks& hooks) : m_hooks(hooks) {}

private:
    const DownloadHooks& m_hooks;
    /// Loads and not bundles are counted, since several may wait for the same one.
    int32_t m_waitingLoads = 0;
};

}  // namespace Zorlo
