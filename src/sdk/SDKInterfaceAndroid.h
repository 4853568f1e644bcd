/// The SDK reached through the activity's methods, by name. A failing call is logged as an SDK error and
/// answers the operation's failure result; nothing is retried.
#pragma once

#include <memory>

#include "sdk/Activity.h"
#include "sdk/SDKInterface.h"

namespace Zorlo {

class SDKInterfaceAndroid final : public SDKInterface {
public:
    /// Takes hold of the current activity; ActivityError when there is none.
    SDKInterfaceAndroid();

    void InitSDK() override;
    int32_t GetChannelID() override;
    SDKText GetChannelName() override;
    SDKText GetGlobalConfig() override;
    void Login() override;
    void LoginCustom(const std::string& data) override;
    void SwitchAccount() override;
    void Logout() override;
    void ShowUserCenter() override;
    void SubmitGameData(const SDKExtraGameData& data) override;
    void SDKExit() override;
    bool IsSupportExit() override;
    bool IsSupportLogout() override;
    bool IsSupportUserCenter() override;
    bool IsSDKShowSplash() override;
    void Pay(const SDKPayParams& data) override;
    void Share(const SDKShareParams& data) override;

private:
    void Call(std::string_view method, const std::vector<ActivityValue>& args = {});
    template <class Result>
    std::optional<Result> Ask(std::string_view method);

    std::shared_ptr<Activity> m_jo;
};

}  // namespace Zorlo
