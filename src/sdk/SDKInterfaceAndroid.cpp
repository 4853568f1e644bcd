/*
 * Turns each SDK operation into a call, by name, on the activity held in m_jo. Operations that
 * expect no answer go through Call. Those that do go through Ask, which converts the activity's
 * result to the wanted type. Both catch std::exception, so the caller sees a failure only as a
 * default or an unset text. Records cross as a single argument, their JSON text.
 */
#include "sdk/SDKInterfaceAndroid.h"

#include "framework/core/log/XLog.h"

namespace Zorlo {

// The activity is taken once and kept as long as this object lives; a later change of the current
// one is not followed.
SDKInterfaceAndroid::SDKInterfaceAndroid() : m_jo(Activity::Current()) {}

void SDKInterfaceAndroid::Call(std::string_view method, const std::vector<ActivityValue>& args) {
    try {
        m_jo->Call(method, args);
    } catch (const std::exception& error) {
        XLog::XDKError(error.what());
    }
}

template <class Result>
std::optional<Result> SDKInterfaceAndroid::Ask(std::string_view method) {
    try {
        // The conversion stays inside the try, so an exception from it is logged and answered like
        // a failed call.
        return ActivityResultAs<Result>(m_jo->Call(method, {}), method);
    } catch (const std::exception& error) {
        XLog::XDKError(error.what());
        return std::nullopt;
    }
}

void SDKInterfaceAndroid::InitSDK() { Call("initSDK"); }
// A failed query reads as channel 0, the same as a real answer of 0.
int32_t SDKInterfaceAndroid::GetChannelID() { return Ask<int32_t>("getChannelID").value_or(0); }
SDKText SDKInterfaceAndroid::GetChannelName() { return Ask<std::string>("getChannelName"); }
SDKText SDKInterfaceAndroid::GetGlobalConfig() { return Ask<std::string>("getGlobalConfig"); }
void SDKInterfaceAndroid::Login() { Call("login"); }
void SDKInterfaceAndroid::LoginCustom(const std::string& data) { Call("loginCustom", {data}); }
void SDKInterfaceAndroid::SwitchAccount() { Call("switchAccount"); }
void SDKInterfaceAndroid::Logout() { Call("logout"); }
void SDKInterfaceAndroid::ShowUserCenter() { Call("showUserCenter"); }
void SDKInterfaceAndroid::SubmitGameData(const SDKExtraGameData& data) {
    Call("submitGameData", {data.ToJSON()});
}
void SDKInterfaceAndroid::SDKExit() { Call("sdkExit"); }
// A query that fails counts as "not supported".
bool SDKInterfaceAndroid::IsSupportExit() { return Ask<bool>("isSupportExit").value_or(false); }
bool SDKInterfaceAndroid::IsSupportLogout() { return Ask<bool>("isSupportLogout").value_or(false); }
bool SDKInterfaceAndroid::IsSupportUserCenter() { return Ask<bool>("isSupportUserCenter").value_or(false); }
bool SDKInterfaceAndroid::IsSDKShowSplash() { return Ask<bool>("isSDKShowSplash").value_or(false); }
void SDKInterfaceAndroid::Pay(const SDKPayParams& data) { Call("pay", {data.ToJSON()}); }
void SDKInterfaceAndroid::Share(const SDKShareParams& data) { Call("share", {data.ToJSON()}); }

}  // namespace Zorlo
