/*
 * Checks how the installed client platform ends the program and which language it reports. A
 * restart and a quit both end the engine loop, but only the restart leaves a request behind, and
 * taking that request clears it. The language comes through the current activity, with the device
 * as the fallback.
 */
#include <gmock/gmock.h>

#include "engine/Loop.h"
#include "engine/platform/Device.h"
#include "framework/app/ClientPlatform.h"
#include "framework/core/facades/XInterface.h"
#include "sdk/DesktopActivity.h"
#include "sdk/SDKCallback.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace testing;

class ClientPlatformTest : public Testing::FrameworkTest {
protected:
    ClientPlatformTest() { ClientPlatform::Install(); }
    // Takes a request that a test may have left, since it is not held by the fixture and would
    // still be pending for the next test.
    ~ClientPlatformTest() override { ClientRestart::TakeRequest(); }

    static Subsystems::Platform& Platform() { return *Subsystems::Installed().platform; }
};

TEST_F(ClientPlatformTest, TheUpdatersRestartEndsTheLoopAndAsksForANewProcess) {
    EXPECT_FALSE(ClientRestart::TakeRequest());
    Platform().RestartApp();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
    EXPECT_TRUE(ClientRestart::TakeRequest());
    EXPECT_FALSE(ClientRestart::TakeRequest());
}

TEST_F(ClientPlatformTest, QuittingTheGameEndsTheLoopWithoutARestart) {
    XInterface::QuitApplication();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
    EXPECT_FALSE(ClientRestart::TakeRequest());
}

// Here the activity's own exit only logs an error, and the loop has to end without its help.
TEST_F(ClientPlatformTest, AnExitThatFailsEndsTheLoopAllTheSame) {
    Activity::SetCurrent(std::make_shared<DesktopActivity>());
    XInterface::QuitApplication();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("ExitGame has nothing to do here")));
}

TEST_F(ClientPlatformTest, TheLanguageIsTheActivitysAndTheMachinesWithoutOne) {
    Engine::Device().systemLanguage = "en-GB";
    EXPECT_EQ(Platform().GetSystemLanguage(), "en-GB");
    Activity::SetCurrent(nullptr);
    Engine::Device().systemLanguage = "zh-CN";
    EXPECT_EQ(Platform().GetSystemLanguage(), "zh-CN");
    // One error in all, so the first lookup, made while an activity was set, logged nothing.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no current activity")));
}

TEST_F(ClientPlatformTest, AProgramsOwnActivityIsKeptAndTheReceiverOutlastsALogout) {
    const auto own = std::make_shared<DesktopActivity>();
    Activity::SetCurrent(own);
    // The constructor has installed the platform once already; this second call must not replace
    // the activity set in between.
    ClientPlatform::Install();
    EXPECT_EQ(Activity::Current(), own);
    EXPECT_TRUE(Platform().Owns(SDKCallback::instance().Owner()));
}

}  // namespace
}  // namespace Zorlo
