#include <gmock/gmock.h>

#include "framework/core/facades/XInterface.h"
#include "framework/core/modules/ModuleList.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/SDKInterface.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace testing;

/// Answers what it is told to, and counts the calls; a method without an answer fails as a missing one.
class ScriptedActivity final : public Activity {
public:
    ActivityValue Call(std::string_view method, const std::vector<ActivityValue>& args) override {
        calls.push_back(std::string(method));
        lastArgs = args;
        if (const auto found = answers.find(std::string(method)); found != answers.end())
            return found->second;
        throw ActivityError("no method " + std::string(method));
    }

    std::map<std::string, ActivityValue> answers{{"initSDK", std::monostate{}}};
    std::vector<std::string> calls;
    std::vector<ActivityValue> lastArgs;
};

class ColdDKMgrTest : public Testing::FrameworkTest {
protected:
    ColdDKMgrTest() { Activity::SetCurrent(m_activity); }

    static void Logout() {
        ColdDKMgr::instance().OnLogout();
        ColdDKMgr::instance().KillInstance();
    }

    std::shared_ptr<ScriptedActivity> m_activity = std::make_shared<ScriptedActivity>();
};

TEST_F(ColdDKMgrTest, InitRunsOncePerInstanceAndALogoutStartsAFreshOne) {
    ColdDKMgr& sdk = ColdDKMgr::instance();
    sdk.Init();
    sdk.Init();
    EXPECT_THAT(m_activity->calls, ElementsAre("initSDK"));
    ASSERT_NE(sdk.Sdk(), nullptr);
    sdk.SetPushToken("old");
    sdk.SetLoginResult(SDKLoginResult{});

    Logout();
    ColdDKMgr& fresh = ColdDKMgr::instance();
    EXPECT_EQ(fresh.Sdk(), nullptr);
    EXPECT_EQ(fresh.pushToken(), "");
    EXPECT_EQ(fresh.LoginResult(), std::nullopt);
    fresh.Init();
    EXPECT_THAT(m_activity->calls, ElementsAre("initSDK", "initSDK"));
    m_log.TakeOthers();
}

TEST_F(ColdDKMgrTest, InitWithoutAnActivityFailsAndIsNotTriedAgain) {
    Activity::SetCurrent(nullptr);
    ColdDKMgr& sdk = ColdDKMgr::instance();
    EXPECT_THROW(sdk.Init(), ActivityError);
    Activity::SetCurrent(m_activity);
    sdk.Init();
    EXPECT_THAT(m_activity->calls, IsEmpty());
    EXPECT_THROW(sdk.Login(), NullError);
}

TEST_F(ColdDKMgrTest, AFailingSdkCallIsLoggedEachTimeAndAnswersItsFailureResult) {
    m_activity->answers["isSupportExit"] = std::string("not a flag");
    ColdDKMgr& sdk = ColdDKMgr::instance();
    sdk.Init();
    EXPECT_FALSE(sdk.IsSupportExit());
    EXPECT_FALSE(sdk.IsSupportLogout());
    EXPECT_FALSE(sdk.IsSupportLogout());
    EXPECT_EQ(sdk.GetChannelID(), 0);
    EXPECT_EQ(sdk.GetChannelName(), std::nullopt);
    sdk.Login();
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("isSupportExit does not answer a bool"), HasSubstr("no method isSupportLogout"),
                    HasSubstr("no method isSupportLogout"), HasSubstr("no method getChannelID"),
                    HasSubstr("no method getChannelName"), HasSubstr("no method login")));
}

TEST_F(ColdDKMgrTest, DeviceServicesLetAFailureThrough) {
    ColdDKMgr& sdk = ColdDKMgr::instance();
    EXPECT_THROW(sdk.GetIMEI(), ActivityError);
    EXPECT_THROW(sdk.Shake(), ActivityError);
    m_activity->answers["GetTotalPss"] = std::string("12");
    EXPECT_THROW(sdk.GetTotalPss(), ActivityError);
}

TEST_F(ColdDKMgrTest, TheWifiStrengthIsReadAsADecimalIntegerOrZero) {
    const std::pair<std::string, int32_t> readings[] = {
        {"-67", -67}, {"  42 ", 42}, {"+5", 5},          {"\t-1\n", -1}, {"4a", 0},  {"abc", 0}, {"", 0},
        {"3.5", 0},   {"- 4", 0},    {"99999999999", 0}, {"+-5", 0},     {"-+5", 0}, {"++5", 0},
    };
    for (const auto& [text, strength] : readings) {
        m_activity->answers["ObtainWifiInfo"] = text;
        EXPECT_EQ(ColdDKMgr::instance().GetWifiStrength(), strength) << '"' << text << '"';
    }
}

TEST_F(ColdDKMgrTest, TheStorePageIsTheMarketAddressFollowedByTheIdUnescaped) {
    m_activity->answers["startActivity"] = std::monostate{};
    ColdDKMgr::instance().OpenAPPinMarket("org.zorlo.game&x=1 2");
    EXPECT_THAT(m_activity->calls, ElementsAre("startActivity"));
    EXPECT_THAT(m_activity->lastArgs,
                ElementsAre(ActivityValue(std::string("market://details?id=org.zorlo.game&x=1 2"))));
}

TEST_F(ColdDKMgrTest, TheFixedLayersOwnCallsReachTheActivityByTheirNames) {
    for (const char* method : {"RestartApplication1", "ExitGame", "setAttributionDebugLog"})
        m_activity->answers[method] = std::monostate{};
    m_activity->answers["GetLanguage"] = std::string("zh-CN");
    ColdDKMgr& sdk = ColdDKMgr::instance();
    sdk.RestartApp();
    sdk.ExitGame();
    EXPECT_EQ(sdk.GetSystemLanguage(), "zh-CN");
    sdk.SetAttributionDebug(true);
    EXPECT_THAT(m_activity->calls,
                ElementsAre("RestartApplication1", "ExitGame", "GetLanguage", "setAttributionDebugLog"));
    EXPECT_THAT(m_activity->lastArgs, ElementsAre(ActivityValue(true)));
}

}  // namespace
}  // namespace Zorlo
