/*
 * Holds the process's one push service behind a mutex; none is made by default, so a caller must
 * be ready for null.
 */
#include "sdk/PushService.h"

#include <mutex>

#include "engine/base/ProcessWide.h"

namespace Zorlo {

namespace {

struct CurrentPush {
    std::mutex lock;
    std::shared_ptr<PushService> service;
};

}  // namespace

std::shared_ptr<PushService> PushService::Current() {
    CurrentPush& current = ProcessWide<CurrentPush>();
    const std::scoped_lock lock(current.lock);
    // The copy taken under the lock keeps the service alive past a later replacement.
    return current.service;
}

void PushService::SetCurrent(std::shared_ptr<PushService> service) {
    CurrentPush& current = ProcessWide<CurrentPush>();
    const std::scoped_lock lock(current.lock);
    current.service = std::move(service);
}

}  // namespace Zorlo
