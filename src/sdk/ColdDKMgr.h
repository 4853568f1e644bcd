/// The fixed layer's one front end to the phone: the login and payment SDK (reached through the activity),
/// the activity's own device services, the push service's registration token, the store page and the
/// pay-order request. The hot-update layer drives it and listens through the handler fields; the fixed
/// layer itself only quits, restarts and asks for the system language through it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/core/modules/Singleton.h"
#include "sdk/Activity.h"
#include "sdk/SDKRecords.h"

namespace Zorlo {

class SDKInterface;
class PushService;

using SDKHandler = Delegate<void(std::string)>;
using SDKAuthSuccHandler = Delegate<void(SDKLoginResult)>;
using SDKAuthFailHandler = Delegate<void()>;
using SDKLoginSuccHandler = Delegate<void(std::string)>;
using SDKLoginFailHandler = Delegate<void()>;
using SDKLogoutHandler = Delegate<void()>;
using SDKSwitchLoginHandler = Delegate<void(SDKLoginResult)>;
using SDKPaySuccHandler = Delegate<void()>;
using SDKPayFailHandler = Delegate<void()>;
/// Receives the very record that the order request was given, with the order's number filled in.
using SDKPayOrderHandler = Delegate<void(std::shared_ptr<SDKPayParams>)>;
/// The record of an order that was not taken, and why.
using SDKPayOrderFailHandler = Delegate<void(std::shared_ptr<SDKPayParams>, const std::string& reason)>;

class ColdDKMgr final : public Singleton<ColdDKMgr> {
public:
    ColdDKMgr();
    ~ColdDKMgr() override;

    /// Once per instance: takes hold of the activity, checks the push service, and starts the SDK.
    void Init();
    void OnLogout() override;

    // Forwarded to the SDK; each needs Init, reports its own failures and answers false, 0 or null.
    int32_t GetChannelID();
    SDKText GetChannelName();
    SDKText GetGlobalConfig();
    bool IsSupportExit();
    bool IsSupportLogout();
    bool IsSupportUserCenter();
    bool IsSDKShowSplash();
    void Login();
    void LoginCustom(const std::string& data);
    void Logout();
    void SwitchAccount();
    void ShowUserCenter();
    void SDKExit();
    void Pay(const SDKPayParams& data);
    void SubmitGameData(const SDKExtraGameData& data);
    /// Straight to the activity, with or without Init.
    void Share(const SDKShareParams& data);

    // The activity's device services. A failing call reaches the caller.
    std::string GetIMEI();
    std::string GetUUID();
    void InstallApp(const std::string& apkFilePath);
    void RestartApp();
    void ExitGame();
    void OpenService(const std::string& title);
    void Shake();
    std::string GetBatteryInfo();
    /// The activity's text read as a decimal integer; 0 when it is none.
    int32_t GetWifiStrength();
    float GetTotalPss();
    std::string GetPackageName();
    bool IsDeviceNotificationEnabled();
    void GoToNotificationSetting();
    std::string GetSystemLanguage();
    std::string GetAttributionId();
    void SetAttributionDebug(bool debug);
    void TrackAttributionEvent(const std::string& eventName);
    void OpenAPPinMarket(const std::string& appid);

    void CallAndroidFunc(const std::string& methodName, const std::vector<ActivityValue>& args = {});
    template <class Result>
    Result CallAndroidFunc(const std::string& methodName, const std::vector<ActivityValue>& args = {}) {
        return ActivityResultAs<Result>(CallActivity(methodName, args), methodName);
    }

    /// Asks the SDK's order server for an order number, as a task on the answer receiver; returns at once.
    /// On acceptance fills `data`'s order number and extension and calls `callback` with it; a failure
    /// calls `onFail`, when it is given, with the record and the reason.
    void ReqOrder(std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data,
                  SDKPayOrderHandler callback, SDKPayOrderFailHandler onFail = nullptr);
    /// The signature of an order: the escaped digest of its fields and the application key.
    std::string generateSign(const SDKText& userID, const SDKPayParams& data,
                             const std::string& appkey) const;

    // The push path.
    void CheckGooglePlayValid();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& message);

    bool HasPushApp() const { return m_pushApp.load(); }
    const std::string& pushToken() const { return m_pushToken; }
    void SetPushToken(std::string token) { m_pushToken = std::move(token); }
    const std::optional<SDKLoginResult>& LoginResult() const { return m_loginResult; }
    void SetLoginResult(std::optional<SDKLoginResult> result) { m_loginResult = std::move(result); }
    SDKInterface* Sdk() const { return m_sdk.get(); }

    SDKAuthFailHandler onAuthFail;
    SDKAuthSuccHandler onAuthSucc;
    SDKLoginSuccHandler onLoginSucc;
    SDKLoginFailHandler onLoginFail;
    SDKLogoutHandler onUserLogout;
    SDKSwitchLoginHandler onSwitchLogin;
    SDKPaySuccHandler onPaySucc;
    SDKPayFailHandler onPayFail;
    SDKHandler onPushEnable;

private:
    ActivityValue CallActivity(const std::string& methodName, const std::vector<ActivityValue>& args);
    SDKInterface& RequireSdk();
    void OnPushChecked(bool available);

    std::atomic<bool> m_pushApp = false;
    std::string m_pushToken;
    std::atomic<bool> m_isRegistPush = false;
    std::unique_ptr<SDKInterface> m_sdk;
    bool m_isInit = false;
    std::optional<SDKLoginResult> m_loginResult;
    /// Tells a late push answer that this instance is gone.
    std::shared_ptr<std::atomic<bool>> m_alive;
};

}  // namespace Zorlo
