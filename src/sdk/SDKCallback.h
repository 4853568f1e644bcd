/// The receiver of the SDK's answers: a component on the persistent object "(sdk_callback)", to which the
/// phone's side sends each answer by method name with one text. Each answer is logged on the SDK channel
/// and fires the front end's handler of that name, when one is set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectMessages.h"
#include "engine/tasks/Task.h"
#include "framework/core/modules/ILogout.h"
#include "sdk/SDKRecords.h"

namespace Zorlo {

class SDKCallback final : public Engine::Component, public Engine::MessageReceiver, public ILogout {
public:
    static constexpr std::string_view kObjectName = "(sdk_callback)";

    /// Found or made: the object survives scene loads and logouts, and a destroyed one is made anew.
    static SDKCallback& instance();

    /// Does nothing: calling it makes sure that the receiver exists.
    void Init() {}

    void OnMessage(std::string_view method, const std::string& argument) override;

    void OnSDKInitSucc();
    void OnSDKInitFail();
    void OnSDKLoginSucc(const std::string& data);
    void OnSDKLoginFail();
    void OnSDKAuthSucc(const std::string& js);
    void OnSDKAuthFail();
    void OnSDKSwitchLogin(const std::string& js);
    void OnSDKLogout();
    void OnSDKPaySucc();
    void OnSDKPayFail();
    void OnPush(const std::string& data);
    void OnSDKCallback(const std::string& data);

    /// Null for a text that is not a JSON object. std::invalid_argument for an "isSwitchAccount" that is
    /// neither true nor false.
    static std::optional<SDKLoginResult> parseAuthResult(std::string_view js);

    /// Forwards a signed text to the SDK server: `pushParams` is a JSON object whose "sign" and
    /// "jsonDataPost" go as the form's "sign" and "postdata". Only logs what comes back.
    static Task SendPost(std::string pushParams);

    void OnPreload() override {}
    void OnLogout() override {}
    /// Stays in the module list for the life of the process.
    bool KillInstance() override { return false; }
    void OnBackstage() override {}

protected:
    void OnCreate() override;

private:
    /// Logs the answer with its token hidden, and stores and hands on what it parses to.
    void TakeAuthentication(const std::string& js, bool isSwitch);
};

}  // namespace Zorlo
