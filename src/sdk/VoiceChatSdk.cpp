/*
 * Keeps the process-wide voice service behind a mutex, because callers may be on different
 * threads, and creates a desktop one when asked while none is set.
 */
#include "sdk/VoiceChatSdk.h"

#include <mutex>

#include "engine/base/ProcessWide.h"
#include "sdk/DesktopVoiceChat.h"

namespace Zorlo {

namespace {

struct Installed {
    std::mutex lock;
    std::shared_ptr<VoiceChatSdk> service;
};

}  // namespace

std::shared_ptr<VoiceChatSdk> VoiceChatSdk::Current() {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    if (!installed.service)
        installed.service = std::make_shared<DesktopVoiceChat>();
    // The caller shares ownership, so its service survives a replacement meanwhile.
    return installed.service;
}

void VoiceChatSdk::SetCurrent(std::shared_ptr<VoiceChatSdk> service) {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    installed.service = std::move(service);
}

}  // namespace Zorlo
