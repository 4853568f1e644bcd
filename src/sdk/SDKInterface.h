/// The login and payment SDK's operations, as the front end forwards them. An implementation reports its
/// own failures and answers false, 0 or null instead.
#pragma once

#include <cstdint>

#include "sdk/SDKRecords.h"

namespace Zorlo {

class SDKInterface {
public:
    virtual ~SDKInterface() = default;

    virtual void InitSDK() = 0;
    virtual int32_t GetChannelID() = 0;
    virtual SDKText GetChannelName() = 0;
    virtual SDKText GetGlobalConfig() = 0;
    virtual void Login() = 0;
    virtual void LoginCustom(const std::string& data) = 0;
    virtual void SwitchAccount() = 0;
    virtual void Logout() = 0;
    virtual void ShowUserCenter() = 0;
    virtual void SubmitGameData(const SDKExtraGameData& data) = 0;
    virtual void SDKExit() = 0;
    virtual bool IsSupportExit() = 0;
    virtual bool IsSupportLogout() = 0;
    virtual bool IsSupportUserCenter() = 0;
    virtual bool IsSDKShowSplash() = 0;
    virtual void Pay(const SDKPayParams& data) = 0;
    virtual void Share(const SDKShareParams& data) = 0;
};

}  // namespace Zorlo
