/// The platform's player identity service as the game asks it: sign the local player in, and tell who that
/// is. Its answers come on the main thread. A phone has the real service; this machine has a stand-in that
/// answers as a phone would.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Delegate.h"

namespace Zorlo {

class ISocialPlatform {
public:
    struct LocalPlayer {
        std::string name;
        std::string id;
        bool underage = false;
    };

    virtual ~ISocialPlatform() = default;

    /// Asks the platform to sign the local player in. `completion` runs on the main thread in a later frame,
    /// with whether that worked.
    virtual void AuthenticateLocalPlayer(Delegate<void(bool success)> completion) = 0;
    /// The player signed in, once the service says so.
    virtual std::optional<LocalPlayer> GetLocalPlayer() const = 0;
};

/// The stand-in on a desktop. It signs a player in only when told to, and then, as the phone's side does,
/// sends the identity-verification data to the game's identity receiver in a later frame, or says that it has
/// none.
class DesktopSocialPlatform final : public ISocialPlatform {
public:
    struct Settings {
        std::optional<LocalPlayer> player;  ///< None: nobody can sign in.
        /// The verification data as the phone's side writes it (a JSON object); none reports a failure.
        std::optional<std::string> identity;
    };

    explicit DesktopSocialPlatform(Settings settings = {}) : m_settings(std::move(settings)) {}

    void AuthenticateLocalPlayer(Delegate<void(bool success)> completion) override;
    std::optional<LocalPlayer> GetLocalPlayer() const override;

private:
    Settings m_settings;
    bool m_isSignedIn = false;
};

namespace SocialPlatform {

/// The service in use: the desktop stand-in until another is installed.
ISocialPlatform& Current();
void Install(std::unique_ptr<ISocialPlatform> platform);

}  // namespace SocialPlatform

}  // namespace Zorlo
