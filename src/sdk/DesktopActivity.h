/// The activity of a machine that is no phone. It answers as a phone's would: queries at once, from the
/// machine's own facts where it has them; login, switch, logout and pay answers in a later frame, as
/// messages to the SDK's receiver; restart and exit through the program's own. The last kKeptCalls calls
/// are recorded.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "sdk/Activity.h"

namespace Zorlo {

class DesktopActivity final : public Activity {
public:
    enum class LoginAnswer {
        Succeed,
        /// The SDK's own login fails.
        FailLogin,
        /// The login succeeds, its authentication fails.
        FailAuthentication,
    };

    struct Settings {
        LoginAnswer login = LoginAnswer::Succeed;
        bool paySucceeds = true;
        std::string userID = "10001";
        std::string username = "desktop";
        /// The account that a switch moves to.
        std::string switchedUserID = "10002";
        std::string switchedUsername = "desktop2";
        int32_t channelID = 0;
        std::string channelName = "desktop";
        /// What the program does to start anew, and to end.
        Action restart;
        Action quit;
    };

    struct MethodCall {
        std::string method;
        std::vector<ActivityValue> args;
    };

    /// The most calls that the record keeps: a client that runs for long calls the activity without end.
    static constexpr size_t kKeptCalls = 1000;

    DesktopActivity() : DesktopActivity(Settings{}) {}
    explicit DesktopActivity(Settings settings);

    ActivityValue Call(std::string_view method, const std::vector<ActivityValue>& args) override;

    /// Main thread; a test may change the answers between calls.
    Settings& GetSettings() { return m_settings; }
    /// The last calls, oldest first.
    std::vector<MethodCall> Calls() const;

private:
    void Answer(std::string_view method, std::string argument = {}) const;
    std::string AuthenticationAnswer(bool isSwitch) const;

    Settings m_settings;
    /// A fresh one for each run, as a real SDK's session token is.
    std::string m_sessionToken;
    mutable std::mutex m_lock;
    std::deque<MethodCall> m_calls;
};

}  // namespace Zorlo
