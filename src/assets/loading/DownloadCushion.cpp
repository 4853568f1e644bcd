#include "assets/loading/DownloadCushion.h"

#include "engine/platform/Log.h"

namespace Zorlo {

namespace {

/// A window that fails does not fail the load.
void Notify(const Action& hook) {
    if (hook)
        Engine::Guarded(hook);
}

}  // namespace

DownloadCushion::Waiter::Waiter(DownloadCushion& cushion) : m_cushion(cushion) {
    ++m_cushion.m_waitingLoads;
    Notify(m_cushion.m_hooks.ShowDownloadCushion);
}

DownloadCushion::Waiter::~Waiter() {
    if (--m_cushion.m_waitingLoads == 0)
        Notify(m_cushion.m_hooks.CloseDownloadCushion);
}

}  // namespace Zorlo
