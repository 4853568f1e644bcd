/// Signs the player in with the platform's player identity: asks the platform to authenticate the local
/// player, takes the identity-verification data that the phone's side then sends, has the game's
/// login-verification service check it over the secure web scheme, and answers the one pending login
/// callback with true or false. It sits on a persistent scene object of its own, made on first request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo {

class GameCenterMgr final : public XBehaviour {
public:
    static constexpr std::string_view kObjectName = "_GameCenterManager_";
    /// The warning shown when the service's answer cannot be read.
    static constexpr std::string_view kNetworkWarning = "服务器访问失败，请检查网络是否正常连接";
    /// The service gives up on an answer after this long without data.
    static constexpr int32_t kAnswerTimeoutMs = 15'000;
    /// What the service answers for a verified player.
    static constexpr int64_t kVerified = 200;

    using LoginCallback = Delegate<void(bool verified)>;

    /// What the phone's side sends about the player, each value as its text.
    struct Identity {
        std::string salt;
        std::string publicKeyUrl;
        std::string signature;
        std::string timestamp;
        std::string playerID;
    };

    /// Main thread: the component, made with its object on the first request and again if destroyed.
    static GameCenterMgr& GetInstance();

    /// Replaces the pending callback, and asks the platform to authenticate the local player.
    void Authenticate(LoginCallback callback);
    /// The phone's side has the verification data (a JSON object): the service checks it.
    void IOSGameGameCenterVerifySuccess(const std::string& result);
    /// The phone's side could not get the verification data.
    void IOSGameGameCenterVerifyFail(const std::string& errorMsg);
    /// The platform has answered the authentication. A success waits for the verification, which alone
    /// answers true.
    void HandleAuthenticated(bool success);

    bool HasPendingLogin() const { return static_cast<bool>(m_loginCallBack); }

    /// The verification data as the phone's side writes it: none when it is no object or lacks a key.
    static std::optional<Identity> ReadIdentity(const std::string& result);
    /// The service's address for that data. Each value is escaped; the pairs are joined by two ampersands,
    /// as the service reads them, and the server id is always 0.
    static std::string VerificationUrl(const Identity& identity);

private:
    static Task Verify(Handle<GameCenterMgr> self, std::string url);
    /// Reads the service's answer; answers the callback true for a verified player, and leaves it pending
    /// for an answer that the player is warned of.
    void TakeVerification(const std::string& response);
    /// Calls the pending callback, if any, and clears it first so that it may authenticate again.
    void Answer(bool verified);

    LoginCallback m_loginCallBack;
};

}  // namespace Zorlo
