#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/scene/ObjectMessages.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotfixFixture.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/DesktopActivity.h"
#include "sdk/DesktopPush.h"

namespace Zorlo {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// The login module hears of a new token and reads it from the front end.
constexpr std::string_view kLoginModule = R"lua(
Trace = {}
local L = class("ZHotfix.LoginMgr")
function L.TrySendNotificationToken()
    Trace[#Trace + 1] = "token " .. ColdDKMgr.Instance().pushToken .. " " .. tostring(ColdDKMgr.Instance().pushApp)
end
)lua";

/// Lets the fixed layer's calls into the hot-update layer reach the test's interpreter.
class Forwarder final : public IHotfixImpl {
public:
    explicit Forwarder(IHotfixImpl& target) : m_target(target) {}
    std::any Invoke(std::string_view type, std::string_view method, const std::any& instance,
                    HotArgs args) override {
        return m_target.Invoke(type, method, instance, args);
    }
    std::any CreateInstance(std::string_view, HotArgs) override { return {}; }
    std::shared_ptr<void> CreateInstance(std::string_view, const HotType&) override { return nullptr; }
    void LoadHotFixAssembly() override {}
    void Destroy() override {}
    std::shared_ptr<void> Cast(const std::any&, const std::type_info&) const override { return nullptr; }

private:
    IHotfixImpl& m_target;
};

class SdkPushTest : public Testing::HotfixTest {
protected:
    SdkPushTest() {
        Activity::SetCurrent(std::make_shared<DesktopActivity>());
        Load(kLoginModule);
        HotfixMgr::SetImplFactory(
            [this]() -> std::unique_ptr<IHotfixImpl> { return std::make_unique<Forwarder>(m_impl); });
        XInterface::HotfixMgr().LoadHotFixAssembly();
    }
    ~SdkPushTest() override { XInterface::HotfixMgr().ClearOnlyFromEngine(); }

    void Install(DesktopPush::Settings settings) {
        m_push = std::make_shared<DesktopPush>(std::move(settings));
        PushService::SetCurrent(m_push);
    }

    /// Steps frames, with a pause between them, until `done` or a few seconds have passed.
    template <class Done>
    bool StepUntil(Done done) {
        for (int i = 0; i < 400; ++i) {
            StepFrames();
            if (done())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    /// Long enough for the service's threads to have answered.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            StepFrames();
            std::this_thread::sleep_for(5ms);
        }
    }

    std::shared_ptr<DesktopPush> m_push;
};

TEST_F(SdkPushTest, ATokenReportedOnAWorkerIsStoredBeforeTheLayerIsToldOnTheMainThread) {
    Install({.token = "tok-1"});
    ColdDKMgr& sdk = ColdDKMgr::instance();
    sdk.Init();
    std::vector<std::string> trace;
    ASSERT_TRUE(StepUntil([&] { return !(trace = Trace()).empty(); }));
    EXPECT_THAT(trace, ElementsAre("token tok-1 true"));
    EXPECT_EQ(sdk.pushToken(), "tok-1");

    // Another token, reported after the first.
    std::thread([this] { m_push->ReportToken("tok-2"); }).join();
    ASSERT_TRUE(StepUntil([&] { return !(trace = Trace()).empty(); }));
    EXPECT_THAT(trace, ElementsAre("token tok-2 true"));
    m_log.TakeOthers();
}

TEST_F(SdkPushTest, WithoutTheServiceOrInACloudTestNothingIsRegistered) {
    Install({.isAvailable = false, .token = "never"});
    ColdDKMgr::instance().Init();
    Settle();
    EXPECT_FALSE(ColdDKMgr::instance().HasPushApp());
    m_push->ReportToken("never");
    StepFrames(3);
    EXPECT_THAT(Trace(), IsEmpty());

    ColdDKMgr::instance().OnLogout();
    ColdDKMgr::instance().KillInstance();
    Install({.token = "never"});
    XInterface::SetIsWeTest(true);
    ColdDKMgr::instance().Init();
    Settle();
    EXPECT_FALSE(ColdDKMgr::instance().HasPushApp());
    EXPECT_EQ(ColdDKMgr::instance().pushToken(), "");
    EXPECT_THAT(Trace(), IsEmpty());
    m_log.TakeOthers();
}

TEST_F(SdkPushTest, ALogoutStopsTheTokensAndTheNextInstanceStartsEmpty) {
    Install({.token = "tok-1"});
    ColdDKMgr::instance().Init();
    ASSERT_TRUE(StepUntil([&] { return !Trace().empty(); }));
    ColdDKMgr::instance().OnLogout();
    ColdDKMgr::instance().KillInstance();
    m_push->ReportToken("after");
    StepFrames(3);
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_EQ(ColdDKMgr::instance().pushToken(), "");
    m_log.TakeOthers();
}

/// Hears the messages that reach its object.
class Listener final : public Engine::Component, public Engine::MessageReceiver {
public:
    void OnMessage(std::string_view method, const std::string& argument) override {
        heard.push_back(std::string(method) + "(" + argument + ")");
        isOnMainThread = isOnMainThread && XInterface::IsMainThread();
    }
    std::vector<std::string> heard;
    bool isOnMainThread = true;
};

TEST_F(SdkPushTest, MessagesFromAnyThreadReachTheNamedObjectOnTheMainThreadInALaterFrame) {
    Listener& listener = Engine::SceneObject::Create("receiver").AddComponent<Listener>();
    std::thread([] {
        Engine::ObjectMessages::Send("receiver", "First", "1");
        Engine::ObjectMessages::Send("nobody", "Lost", "secret");
        Engine::ObjectMessages::Send("receiver", "Second");
    }).join();
    EXPECT_THAT(listener.heard, IsEmpty());
    StepFrames();
    EXPECT_THAT(listener.heard, ElementsAre("First(1)", "Second()"));
    EXPECT_TRUE(listener.isOnMainThread);
    EXPECT_THAT(m_log.TakeOthers(),
                ElementsAre(AllOf(HasSubstr("Lost"), HasSubstr("nobody"), Not(HasSubstr("secret")))));
}

}  // namespace
}  // namespace Zorlo
