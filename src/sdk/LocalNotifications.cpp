/*
 * Keeps the process's one notification service behind a mutex, and makes the desktop one on the
 * first request that finds none installed.
 */
#include "sdk/LocalNotifications.h"

#include <mutex>

#include "engine/base/ProcessWide.h"
#include "sdk/DesktopNotifications.h"

namespace Zorlo {

namespace {

struct Installed {
    std::mutex lock;
    std::shared_ptr<LocalNotifications> service;
};

}  // namespace

std::shared_ptr<LocalNotifications> LocalNotifications::Current() {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    if (!installed.service)
        installed.service = std::make_shared<DesktopNotifications>();
    // The shared pointer is copied under the lock, so a caller's service stays alive even when
    // another thread replaces it.
    return installed.service;
}

void LocalNotifications::SetCurrent(std::shared_ptr<LocalNotifications> service) {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    installed.service = std::move(service);
}

}  // namespace Zorlo
