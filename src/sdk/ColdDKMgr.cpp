/*
 * Connects the client to the phone along three paths: login and payment calls go to the SDK object
 * that Init creates, device calls go by name to the current activity, and push results come back
 * through callbacks. Push callbacks may arrive on other threads, so each is passed to the main
 * thread and dropped there if the shared alive flag is cleared or gone. OnLogout releases the SDK,
 * removes the listeners and clears that flag for good.
 */
#include "sdk/ColdDKMgr.h"

#include <charconv>

#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "sdk/PushService.h"
#include "sdk/SDKCallback.h"
#include "sdk/SDKInterfaceAndroid.h"

namespace Zorlo {

namespace {

/// A decimal integer with blanks around it and an optional sign; none for anything else.
std::optional<int32_t> ReadDecimal(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    // A non-blank character is known to exist here, so the last search cannot fail. For "  42 "
    // first is 2 and the last is 3, which leaves the two characters "42".
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // One sign only: a plus is dropped, and a minus after it is refused.
    if (text.starts_with('+')) {
        // from_chars reads a minus itself but refuses a plus, hence the removal by hand: "+7"
        // gives 7, while "+-7" gives none.
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and 2147483648 reports
    // an out-of-range error. A lone "+" leaves nothing to parse and fails too.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

// The flag lives on the heap because callbacks hold weak references to it, which can be tested
// after this object has gone.
ColdDKMgr::ColdDKMgr() : m_alive(std::make_shared<std::atomic<bool>>(true)) {}

ColdDKMgr::~ColdDKMgr() { *m_alive = false; }

void ColdDKMgr::Init() {
    if (m_isInit)
        return;
    // Set before the work starts, so a call that comes in again during start-up returns at once.
    m_isInit = true;
    m_sdk = std::make_unique<SDKInterfaceAndroid>();
    // Without this check m_pushApp keeps its initial false and no push listeners are set from
    // here.
    if (!XInterface::isWeTest())
        CheckGooglePlayValid();
    m_sdk->InitSDK();
    SDKCallback::instance().Init();
}

// Ends the instance's use: SDK calls throw from here on, and since nothing sets the alive flag
// again, later push answers are ignored.
void ColdDKMgr::OnLogout() {
    m_sdk.reset();
    // The exchange lets only an instance that went through registration clear the listeners, and
    // only once.
    if (m_isRegistPush.exchange(false)) {
        if (const std::shared_ptr<PushService> push = PushService::Current()) {
            push->SetTokenListener(nullptr);
            push->SetMessageListener(nullptr);
        }
    }
    // A dependency check still under way must not register for an instance that is being dropped.
    *m_alive = false;
}

// The gate for the forwarded SDK calls. It throws both before Init and after OnLogout, which
// resets m_sdk.
SDKInterface& ColdDKMgr::RequireSdk() {
    if (!m_sdk)
        throw NullError("The SDK is used before ColdDKMgr.Init");
    return *m_sdk;
}

int32_t ColdDKMgr::GetChannelID() { return RequireSdk().GetChannelID(); }
SDKText ColdDKMgr::GetChannelName() { return RequireSdk().GetChannelName(); }
SDKText ColdDKMgr::GetGlobalConfig() { return RequireSdk().GetGlobalConfig(); }
bool ColdDKMgr::IsSupportExit() { return RequireSdk().IsSupportExit(); }
bool ColdDKMgr::IsSupportLogout() { return RequireSdk().IsSupportLogout(); }
bool ColdDKMgr::IsSupportUserCenter() { return RequireSdk().IsSupportUserCenter(); }
bool ColdDKMgr::IsSDKShowSplash() { return RequireSdk().IsSDKShowSplash(); }
void ColdDKMgr::Login() { RequireSdk().Login(); }
void ColdDKMgr::LoginCustom(const std::string& data) { RequireSdk().LoginCustom(data); }
void ColdDKMgr::Logout() { RequireSdk().Logout(); }
void ColdDKMgr::SwitchAccount() { RequireSdk().SwitchAccount(); }
void ColdDKMgr::ShowUserCenter() { RequireSdk().ShowUserCenter(); }
void ColdDKMgr::SDKExit() { RequireSdk().SDKExit(); }
void ColdDKMgr::Pay(const SDKPayParams& data) { RequireSdk().Pay(data); }
void ColdDKMgr::SubmitGameData(const SDKExtraGameData& data) { RequireSdk().SubmitGameData(data); }

void ColdDKMgr::Share(const SDKShareParams& data) { CallAndroidFunc("share", {data.ToJSON()}); }

// The temporary shared pointer lasts until the call returns, so the activity cannot be destroyed
// halfway through by a replacement. With none installed, Current throws.
ActivityValue ColdDKMgr::CallActivity(const std::string& methodName, const std::vector<ActivityValue>& args) {
    // Looked up anew each time: the activity may have been replaced since.
    return Activity::Current()->Call(methodName, args);
}

// Drops the answer unchecked, so a method may answer any type or nothing here; the templated
// overload throws on a type other than the one asked for. Errors from the call itself still pass
// through.
void ColdDKMgr::CallAndroidFunc(const std::string& methodName, const std::vector<ActivityValue>& args) {
    CallActivity(methodName, args);
}

std::string ColdDKMgr::GetIMEI() { return CallAndroidFunc<std::string>("getIMEI"); }
std::string ColdDKMgr::GetUUID() { return CallAndroidFunc<std::string>("getUUID"); }
void ColdDKMgr::InstallApp(const std::string& apkFilePath) { CallAndroidFunc("installApp", {apkFilePath}); }
void ColdDKMgr::RestartApp() { CallAndroidFunc("RestartApplication1"); }
void ColdDKMgr::ExitGame() { CallAndroidFunc("ExitGame"); }
void ColdDKMgr::OpenService(const std::string& title) { CallAndroidFunc("openService", {title}); }
void ColdDKMgr::Shake() { CallAndroidFunc("ClickShake"); }
std::string ColdDKMgr::GetBatteryInfo() { return CallAndroidFunc<std::string>("MonitorBatteryState"); }

int32_t ColdDKMgr::GetWifiStrength() {
    // The 0 covers only text that is no integer: " 3 " gives 3 and "n/a" gives 0. An answer that
    // is not text still throws.
    return ReadDecimal(CallAndroidFunc<std::string>("ObtainWifiInfo")).value_or(0);
}

// An integer answer is accepted as well, since the float conversion widens it.
float ColdDKMgr::GetTotalPss() { return CallAndroidFunc<float>("GetTotalPss"); }
std::string ColdDKMgr::GetPackageName() { return CallAndroidFunc<std::string>("GetApplicationName"); }
bool ColdDKMgr::IsDeviceNotificationEnabled() { return CallAndroidFunc<bool>("isNotificationEnabled"); }
void ColdDKMgr::GoToNotificationSetting() { CallAndroidFunc("goToNotificationSetting"); }
std::string ColdDKMgr::GetSystemLanguage() { return CallAndroidFunc<std::string>("GetLanguage"); }
std::string ColdDKMgr::GetAttributionId() { return CallAndroidFunc<std::string>("getAttributionId"); }
void ColdDKMgr::SetAttributionDebug(bool debug) { CallAndroidFunc("setAttributionDebugLog", {debug}); }

void ColdDKMgr::TrackAttributionEvent(const std::string& eventName) {
    CallAndroidFunc("trackAttributionEvent", {eventName});
}

void ColdDKMgr::OpenAPPinMarket(const std::string& appid) {
    // The activity parses the address and starts the store's viewer of it.
    CallAndroidFunc("startActivity", {std::string("market://details?id=") + appid});
}

void ColdDKMgr::CheckGooglePlayValid() {
    const std::shared_ptr<PushService> push = PushService::Current();
    if (!push) {
        // Recorded at once, as no answer will come to set it.
        m_pushApp = false;
        return;
    }
    // The check may complete on a worker thread, after this instance has been dropped: its outcome is
    // taken on the main thread, by the instance that asked, if that is still in use.
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    // The raw this is captured but not used until the flag has been tested, so a late answer never
    // touches a destroyed instance.
    push->CheckDependencies([this, alive](bool available) {
        XInterface::CallActionAtMainThread([this, alive, available] {
            const std::shared_ptr<std::atomic<bool>> isAlive = alive.lock();
            // Two cases are told apart: the lock gives null once the instance is destroyed, and
            // the flag is false once it has logged out but still exists.
            if (isAlive && *isAlive)
                OnPushChecked(available);
        });
    });
}

void ColdDKMgr::OnPushChecked(bool available) {
    m_pushApp = available;
    // The order matters: an unavailable answer returns before the exchange and leaves the mark
    // alone, so a later available one can still register. A second available answer finds the mark
    // set and does not register again.
    if (!available || m_isRegistPush.exchange(true))
        return;
    // Fetched anew, because the service may have been taken away while the check was running.
    const std::shared_ptr<PushService> push = PushService::Current();
    if (!push)
        return;
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    // The service reports on its own threads; the token is taken, and the hot-update layer told, on the
    // main thread.
    push->SetTokenListener([this, alive](std::string token) {
        // The text is moved into the queued action, which therefore owns it after the service's
        // callback has returned.
        XInterface::CallActionAtMainThread([this, alive, token = std::move(token)] {
            const std::shared_ptr<std::atomic<bool>> isAlive = alive.lock();
            if (isAlive && *isAlive)
                OnTokenReceived(token);
        });
    });
    push->SetMessageListener([this, alive](std::string message) {
        XInterface::CallActionAtMainThread([this, alive, message = std::move(message)] {
            const std::shared_ptr<std::atomic<bool>> isAlive = alive.lock();
            if (isAlive && *isAlive)
                OnMessageReceived(message);
        });
    });
}

void ColdDKMgr::OnTokenReceived(const std::string& token) {
    // Stored before the hot-update layer is told, so that code reading pushToken() during that
    // call finds the new token.
    m_pushToken = token;
    XInterface::HotfixMgr().Invoke("ZHotfix.LoginMgr", "TrySendNotificationToken");
}

void ColdDKMgr::OnMessageReceived(const std::string& /*message*/) {}

}  // namespace Zorlo
