/*
 * Keeps one process-wide platform service and implements the desktop one. Signing in settles the
 * state at once, then queues the completion and, after a success, the identity result for the main
 * thread. Current hands out a reference to the installed object, which Install destroys when it
 * puts another in place.
 */
#include "sdk/SocialPlatform.h"

#include "engine/base/ProcessWide.h"
#include "framework/core/facades/XInterface.h"
#include "sdk/GameCenterMgr.h"

namespace Zorlo {

namespace {

constexpr std::string_view kNoIdentity = "This machine has no identity-verification data";

struct Installed {
    // Default settings hold no player, so sign-in fails until a configured platform is installed.
    std::unique_ptr<ISocialPlatform> platform = std::make_unique<DesktopSocialPlatform>();
};

}  // namespace

void DesktopSocialPlatform::AuthenticateLocalPlayer(Delegate<void(bool success)> completion) {
    m_isSignedIn = m_settings.player.has_value();
    // The queued actions capture copies and not this object, so they can still run after it has
    // been replaced.
    const bool signedIn = m_isSignedIn;
    XInterface::CallActionAtMainThread([completion = std::move(completion), signedIn] {
        if (completion)
            completion(signedIn);
    });
    if (!signedIn)
        return;
    // The phone's side fetches the verification data after a sign-in and sends it to the receiver by name.
    XInterface::CallActionAtMainThread([identity = m_settings.identity] {
        GameCenterMgr& receiver = GameCenterMgr::GetInstance();
        if (identity)
            receiver.IOSGameGameCenterVerifySuccess(*identity);
        else
            receiver.IOSGameGameCenterVerifyFail(std::string(kNoIdentity));
    });
}

std::optional<ISocialPlatform::LocalPlayer> DesktopSocialPlatform::GetLocalPlayer() const {
    return m_isSignedIn ? m_settings.player : std::nullopt;
}

namespace SocialPlatform {

ISocialPlatform& Current() { return *ProcessWide<Installed>().platform; }

// Null installs a new desktop service with default settings, so Current has an object to return.
void Install(std::unique_ptr<ISocialPlatform> platform) {
    ProcessWide<Installed>().platform =
        platform ? std::move(platform) : std::make_unique<DesktopSocialPlatform>();
}

}  // namespace SocialPlatform

}  // namespace Zorlo
