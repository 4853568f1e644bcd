#include "engine/base/ProcessWide.h"

#include <vector>

namespace Zorlo {

namespace {

using Destroyer = void (*)();

std::vector<Destroyer>& Destroyers() {
    static std::vector<Destroyer> destroyers;
    return destroyers;
}

Destroyer TakeNewestDestroyer() {
    const std::scoped_lock lock(Detail::ProcessWideLock());
    if (Destroyers().empty())
        return nullptr;
    const Destroyer newest = Destroyers().back();
    Destroyers().pop_back();
    return newest;
}

}  // namespace

std::recursive_mutex& Detail::ProcessWideLock() {
    static std::recursive_mutex lock;
    return lock;
}

void Detail::AtProcessReset(Destroyer destroy) { Destroyers().push_back(destroy); }

// Destructors run outside the lock: one may wait for a thread that is asking for its state.
void ResetProcessWideState() {
    while (const Destroyer destroy = TakeNewestDestroyer())
        destroy();
}

}  // namespace Zorlo
