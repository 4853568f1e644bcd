/*
 * Takes the game's activity calls by name and answers them from settings and the local machine.
 * Call is the one way in: it records the call, then walks a chain of name comparisons. Queries
 * return their value directly, while SDK requests return nothing and send their outcome through
 * Answer as messages to the receiver object. m_lock guards the record of calls and nothing else,
 * so the settings are read without it. A wrong argument or an unknown name ends in an
 * ActivityError.
 */
#include "sdk/DesktopActivity.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/base/JsonText.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ObjectMessages.h"
#include "sdk/SDKCallback.h"

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kInstallationIdKey = "sdk.installationId";

// Each word becomes exactly eight digits, padded with zeros, so four words give 32 characters.
// InstallationId cuts the text at fixed offsets and relies on that width.
std::string RandomHex(int words) {
    std::random_device source;
    std::string text;
    for (int i = 0; i < words; ++i)
        text += fmt::format("{:08x}", source());
    return text;
}

/// Made once for the installation and kept, as a phone keeps its own.
std::string InstallationId() {
    std::string id = Engine::Preferences::GetString(kInstallationIdKey);
    if (id.empty()) {
        const std::string hex = RandomHex(4);
        // The 32 digits are cut at 0, 8, 12, 16 and 20 into groups of 8-4-4-4-12, which with the
        // four dashes makes 36 characters.
        id = fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                         hex.substr(16, 4), hex.substr(20, 12));
        Engine::Preferences::SetString(kInstallationIdKey, id);
    }
    return id;
}

/// The first line of a file, or `fallback` where there is none.
std::string FirstLine(const std::string& path, std::string fallback) {
    std::ifstream file(path);
    std::string line;
    // An empty first line counts as no answer, so callers never get an empty text unless their
    // fallback is one.
    if (file && std::getline(file, line) && !line.empty())
        return line;
    return fallback;
}

/// The memory that this process holds, in kilobytes, as the kernel counts it.
float ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // The six characters of the label are cut off. From "VmRSS:   51200 kB" the stream
            // skips the blanks, reads 51200 and stops before the unit.
            std::istringstream fields(line.substr(6));
            float kilobytes = 0;
            fields >> kilobytes;
            return kilobytes;
        }
    }
    // Reached when the file cannot be opened, as on a system without /proc, or has no such line.
    return 0;
}

// Some callers want only the check and drop the text that comes back.
std::string TextArgument(std::string_view method, const std::vector<ActivityValue>& args) {
    if (args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
        throw ActivityError("The activity's " + std::string(method) + " takes one text");
    return std::get<std::string>(args[0]);
}

// The hook runs on the calling thread, before Call returns. An unset one is reported as an
// ActivityError that names the method.
void RunHook(const Action& hook, std::string_view method) {
    if (!hook)
        throw ActivityError("The activity's " + std::string(method) + " has nothing to do here");
    hook();
}

}  // namespace

DesktopActivity::DesktopActivity(Settings settings)
    : m_settings(std::move(settings)), m_sessionToken(RandomHex(8)) {}

std::vector<DesktopActivity::MethodCall> DesktopActivity::Calls() const {
    // The record is copied under the lock, so the caller can read it while other threads go on
    // calling.
    const std::scoped_lock lock(m_lock);
    return {m_calls.begin(), m_calls.end()};
}

void DesktopActivity::Answer(std::string_view method, std::string argument) const {
    Engine::ObjectMessages::Send(std::string(SDKCallback::kObjectName), std::string(method),
                                 std::move(argument));
}

std::string DesktopActivity::AuthenticationAnswer(bool isSwitch) const {
    Json answer = Json::object();
    answer["isSwitchAccount"] = isSwitch;
    answer["userID"] = isSwitch ? m_settings.switchedUserID : m_settings.userID;
    // With the default settings this is "desktop-10001" for a login and "desktop-10002" after a
    // switch. The token below is the same for both accounts.
    answer["sdkUserID"] = "desktop-" + (isSwitch ? m_settings.switchedUserID : m_settings.userID);
    answer["username"] = isSwitch ? m_settings.switchedUsername : m_settings.username;
    answer["sdkUsername"] = isSwitch ? m_settings.switchedUsername : m_settings.username;
    answer["token"] = m_sessionToken;
    return answer.dump();
}

ActivityValue DesktopActivity::Call(std::string_view method, const std::vector<ActivityValue>& args) {
    {
        // The lock ends with this block. A hook that came back into Call or Calls while it was
        // held would deadlock, as the mutex is not recursive.
        const std::scoped_lock lock(m_lock);
        // Dropping the oldest first keeps the size at the limit: call 1001 pushes out call 1.
        // Recording comes before the name is checked, so calls that throw are recorded too.
        if (m_calls.size() == kKeptCalls)
            m_calls.pop_front();
        m_calls.push_back({std::string(method), args});
    }

    // Queries.
    if (method == "getChannelID")
        return m_settings.channelID;
    if (method == "getChannelName")
        return m_settings.channelName;
    if (method == "getGlobalConfig")
        return std::string("{}");
    if (method == "isSupportExit" || method == "isSupportLogout")
        return true;
    if (method == "isSupportUserCenter" || method == "isSDKShowSplash")
        return false;
    if (method == "getIMEI")
        return std::string("000000000000000");
    if (method == "getUUID" || method == "getAttributionId")
        return InstallationId();
    if (method == "MonitorBatteryState")
        return FirstLine("/sys/class/power_supply/BAT0/capacity", "100");
    if (method == "ObtainWifiInfo")
        return std::string("-50");
    if (method == "GetTotalPss")
        return ResidentKilobytes();
    if (method == "GetApplicationName")
        return std::string("zorlo");
    if (method == "isNotificationEnabled")
        return true;
    if (method == "GetLanguage")
        return Engine::Device().systemLanguage;

    // The SDK, which answers later.
    if (method == "initSDK") {
        Answer("OnSDKInitSucc");
    } else if (method == "login" || method == "loginCustom") {
        // A failed login sends one message. The other two outcomes send OnSDKLoginSucc first and
        // the authentication's result after it.
        if (m_settings.login == LoginAnswer::FailLogin) {
            Answer("OnSDKLoginFail");
        } else {
            Answer("OnSDKLoginSucc", Json{{"userID", m_settings.userID}}.dump());
            if (m_settings.login == LoginAnswer::Succeed)
                Answer("OnSDKAuthSucc", AuthenticationAnswer(false));
            else
                Answer("OnSDKAuthFail");
        }
    } else if (method == "switchAccount") {
        Answer("OnSDKSwitchLogin", AuthenticationAnswer(true));
    } else if (method == "logout") {
        Answer("OnSDKLogout");
    } else if (method == "pay") {
        // A text that is no JSON object, such as "[]", gives OnSDKPayFail even when paySucceeds is
        // set. An argument that is no text at all throws instead.
        const std::optional<Json> order = JsonText::TryParse<Json>(TextArgument(method, args));
        Answer(m_settings.paySucceeds && order && order->is_object() ? "OnSDKPaySucc" : "OnSDKPayFail");
    } else if (method == "share" || method == "submitGameData") {
        // Any valid JSON passes, not just an object, and no message follows.
        if (!JsonText::TryParse<Json>(TextArgument(method, args)))
            throw ActivityError("The activity's " + std::string(method) + " takes a JSON text");
    } else if (method == "RestartApplication1") {
        RunHook(m_settings.restart, method);
    } else if (method == "ExitGame") {
        RunHook(m_settings.quit, method);
    } else if (method == "installApp" || method == "openService" || method == "trackAttributionEvent" ||
               method == "startActivity") {
        TextArgument(method, args);
    } else if (method == "setAttributionDebugLog") {
        if (args.size() != 1 || !std::holds_alternative<bool>(args[0]))
            throw ActivityError("The activity's setAttributionDebugLog takes one flag");
    } else if (method != "showUserCenter" && method != "sdkExit" && method != "ClickShake" &&
               method != "goToNotificationSetting") {
        // The four names in the condition above are accepted and do nothing. Anything else lands
        // here, so a misspelled name is noticed at the call.
        throw ActivityError("The activity has no method " + std::string(method));
    }
    return std::monostate{};
}

}  // namespace Zorlo
