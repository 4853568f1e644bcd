/*
 * Boots the client and follows its startup state by state, from the first frame to the login and
 * into the running game. The good runs check the order of the steps, the choice of language, the
 * order of work within a frame and the handling of a pause. The bad runs damage or remove
 * configuration files, or throw from a step, and check whether the startup stays where it is or
 * goes on. Most checks compare the recorded steps or the logged errors, and taking either empties
 * it for the next check.
 */
#include <google/protobuf/stubs/logging.h>

#include <filesystem>

#include "config/PBData.h"
#include "config/proto/Language.pb.h"
#include "engine/Loop.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/timers/XTimerMgr.h"
#include "net/XProto.h"
#include "support/ClientFixture.h"

namespace Zorlo {
namespace {

namespace PBData = Config::PBData;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using StartupTest = Testing::ClientTest;

// Row of a text that reads "天" in Chinese and differently in English.
constexpr int32_t kDaysText = 30607;

TEST_F(StartupTest, AColdStartLoadsEachLayerInTurn) {
    Engine::Device().systemLanguage = "zh-CN";
    // The hook and the listener write to the same trace as the loading steps, which shows that
    // both run last, the hook before the event.
    XInterface::OnGameStartup() = [&] { m_steps.push_back("start-up hook"); };
    ColdEvent::RegisterEvent(ColdEventId::GameSetupFinish,
                             [&](const EventPtr&) { m_steps.push_back("event"); });
    GameEngineComponent::Boot();

    StepFrames();
    EXPECT_THAT(TakeSteps(), ElementsAre("init interface", "attach services"));
    StepUntil(XEState::PrepareLogin);
    EXPECT_THAT(TakeSteps(),
                ElementsAre("init windows", "clean notifications", "load hotfix", "ZHotfix.HotScript.Init()",
                            "ZHotfix.Portal.EnterGame(false)", "start updater", "start-up hook", "event"));

    EXPECT_TRUE(XProto::GetParser(21013));
    EXPECT_FALSE(PBData::SysParamsDic().IsEmpty());
    EXPECT_EQ(PBData::UITextDic()[kDaysText]->text(), "天");
    EXPECT_EQ(GameConst::Current().LANGUAGE_RES_PATH, "uisystem/International/cn/");
    EXPECT_EQ(PlayerPrefUtils::GetInt("languageId"), 1);

    XInterface::SetIsLogin(true);
    // Two frames lie between the login flag and the running game.
    EXPECT_EQ(StepUntil(XEState::LoginSuccAndGameRunning), 2);
}

TEST_F(StartupTest, ALanguageChosenOnTheCommandLineGoesBeforeThePlayersAndTheSystems) {
    Engine::Device().systemLanguage = "zh-CN";
    // The system and the player's setting both ask for Chinese, so English can only come from the
    // command line.
    PlayerPrefUtils::SetString(PlayerPrefUtils::LANGUAGE_NAME, "cn_database");
    GameConst::Current().commandLineLanguage = "en_database";
    GameEngineComponent::Boot();
    StepUntil(XEState::PrepareLogin);

    EXPECT_EQ(GameConst::Current().Language, "en_database.bytes");
    EXPECT_EQ(GameConst::Current().LANGUAGE_RES_PATH, "uisystem/International/en/");
    EXPECT_NE(PBData::UITextDic()[kDaysText]->text(), "天");
    // The command line holds for this run only; the player's own choice is not overwritten.
    EXPECT_EQ(PlayerPrefUtils::GetString(PlayerPrefUtils::LANGUAGE_NAME, ""), "cn_database");
}

TEST_F(StartupTest, AFrameRunsInOrderAndOnceWhateverElseBoots) {
    BootAndLogIn();
    // A second boot of a running client must add nothing, or the steps below would appear twice.
    GameEngineComponent::Boot();
    XInterface::CallActionAtMainThread([&] { m_frameSteps.push_back("hand-off"); });
    XInterface::Yield(0, [&] { m_frameSteps.push_back("timer"); });
    // Cleared after the work is queued, so the trace holds one frame only. A delay of 0 still
    // waits for that frame, where timers come before the hand-offs.
    m_frameSteps.clear();
    StepFrames();

    EXPECT_THAT(m_frameSteps,
                ElementsAre("network", "timer", "updater", "map", "hand-off", "network later", "map later"));
    EXPECT_THAT(TakeSteps(), IsEmpty());
}

TEST_F(StartupTest, ALowMemoryDeviceGoesWithoutSmoothingAndSync) {
    Engine::Device().systemMemoryMB = 1400;
    Engine::Device().memoryInfoFile.clear();
    GameEngineComponent::Boot();
    // No frame has run yet, so the boot itself must have applied the settings.
    EXPECT_EQ(Engine::Settings().antiAliasing, 0);
    EXPECT_EQ(Engine::Settings().vSyncCount, 0);
}

TEST_F(StartupTest, TheBackgroundReachesTheModulesOnlyAfterALogin) {
    GameEngineComponent::Boot();
    StepUntil(XEState::PrepareLogin);
    TakeSteps();
    Engine::Loop::NotifyPause(true);
    // Before a login only the heartbeat step is recorded, and neither the notifications nor the
    // hot-update layer is touched.
    EXPECT_THAT(TakeSteps(), ElementsAre("heartbeat"));
    // While paused, this is the running time at which the pause began; the resume below sets it
    // back to 0.
    EXPECT_EQ(XInterface::GameEngine().GetApplicationPauseTimeMS(), XInterface::RuntimeMS());

    XInterface::SetIsLogin(true);
    Engine::Loop::NotifyPause(true);
    Engine::Loop::NotifyPause(false);
    EXPECT_THAT(
        TakeSteps(),
        ElementsAre("heartbeat", "clean notifications", "ZHotfix.HotFrameMgr.OnApplicationPause(true)",
                    "heartbeat", "clean notifications", "ZHotfix.HotFrameMgr.OnApplicationPause(false)"));
    // Modules without a background step log an error, so the log is not empty here even though
    // nothing failed.
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("XTimerMgr,")));
    EXPECT_EQ(XInterface::GameEngine().GetApplicationPauseTimeMS(), 0);
}

class BadConfigTest : public Testing::ClientTest {
protected:
    /// Returns the errors that were logged.
    Testing::Trace BootAndExpectToStay(XEState state = XEState::LoadZorloPBData) {
        // Boots with a bad file and checks that the startup is still in the given state after 30
        // frames. The timer shows that frames go on running meanwhile, so the client is held and
        // not frozen.
        GameEngineComponent::Boot();
        StepFrames(30);
        bool timerFired = false;
        XInterface::Yield(1, [&] { timerFired = true; });
        StepFrames(2);

        EXPECT_TRUE(timerFired);
        EXPECT_EQ(XInterface::GameEngine().CurrentState(), state);
        EXPECT_TRUE(XInterface::GameEngine().HasFailedToStart());
        return m_log.TakeErrors();
    }

    const std::string m_name = "zorlo_pbdata.bytes";
    // Declared after the name because its initialiser uses it. The good contents are read before a
    // test body changes the file.
    const std::string m_file = m_packaged.Read(m_name);
};

TEST_F(BadConfigTest, AMissingFileHoldsTheStartup) {
    std::filesystem::remove(m_packaged / m_name);
    // A missing file is logged twice: once for the file itself and once by the loading step.
    EXPECT_THAT(BootAndExpectToStay(),
                ElementsAre(HasSubstr("File not Exists"), EndsWith("读取新配置文件出 ")));
}

TEST_F(BadConfigTest, AFileCutInsideARowLeavesTheStoreEmpty) {
    // One byte short, the last row is incomplete. The rows before it are intact, yet none of them
    // may reach the store.
    m_packaged.Write(m_name, m_file.substr(0, m_file.size() - 1));
    EXPECT_THAT(BootAndExpectToStay(), ElementsAre(HasSubstr(m_name)));
    EXPECT_FALSE(PBData::Database());
}

TEST_F(BadConfigTest, ADuplicateKeyIsLoggedOnce) {
    // Protobuf joins the repeated fields of two messages written one after the other, so the rows
    // come twice and their keys clash. Still only one error is expected, not one for each row.
    m_packaged.Write(m_name, m_file + m_file);
    EXPECT_THAT(BootAndExpectToStay(), ElementsAre(HasSubstr(m_name)));
}

TEST_F(StartupTest, AStartStepThatThrowsIsAFailedStart) {
    XInterface::OnGameStartup() = [] { throw std::runtime_error("boom"); };
    GameEngineComponent::Boot();
    // The exception does not keep the state from being reached; the failure shows only in the log
    // and in the flag.
    StepUntil(XEState::PrepareLogin);
    StepFrames();
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_TRUE(XInterface::GameEngine().HasFailedToStart());
}

TEST_F(StartupTest, WhatEndsWithTheClientMayStillStopItsTasks) {
    struct Fader final : XBehaviour {
        // Runs during the shutdown below, when the client itself is being taken down, so the call
        // must cope with that and with a null task.
        void OnDestroy() override { XInterface::StopTask(nullptr); }
    };
    GameEngineComponent::Boot();
    Engine::SceneObject::Create().AddComponent<Fader>();
    Engine::Loop::Shutdown();
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(StartupTest, ItGoesOnWithoutItsTexts) {
    PlayerPrefUtils::SetString("languageName", "klingon");
    GameEngineComponent::Boot();
    StepUntil(XEState::PrepareLogin);
    // Three errors, for the name without an underscore, the missing file and the failed step, and
    // yet the login is reached. A missing text file does not hold the startup as missing tables
    // do.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(EndsWith("Language(语言列表)dataName字段没有以'_'分割"),
                                                HasSubstr("klingon.bytes"), EndsWith("读取新语言文件出错")));
}

TEST_F(BadConfigTest, ADamagedLanguageFileHoldsTheStartup) {
    // The byte has its continuation bit set, so the first tag never ends and the parse fails.
    // Unlike a missing language file, a damaged one stops the startup.
    m_packaged.Write("en_database.bytes", "\xff");
    EXPECT_THAT(BootAndExpectToStay(XEState::LoadZorloLanguage), ElementsAre(HasSubstr("en_database.bytes")));
}

TEST_F(StartupTest, ALanguageFileWithATextThatIsNotUtf8LoadsTheRest) {
    const std::string name = "en_database.bytes";
    auto language = ParseProto<Config::LanguageDatabase>(AsBytes(m_packaged.Read(name)));
    // The test damages row 0 and compares row 1, so both must exist.
    ASSERT_GT(language.cfguitextlist_size(), 1);
    const std::string second = language.cfguitextlist(1).text();
    // An overlong encoding, which UTF-8 forbids. The two bytes come back as a single U+FFFD.
    language.mutable_cfguitextlist(0)->set_text("\xC0\xAF");
    {
        // Protobuf may complain about the bad text while writing it. The silence ends with this
        // block, so the load itself is not muffled.
        const google::protobuf::LogSilencer silence;
        m_packaged.Write(name, AsText(SerializeProto(language)));
    }
    GameEngineComponent::Boot();
    StepUntil(XEState::PrepareLogin);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr(name + ": 1 text was not valid UTF-8, mended with "
                                             "U+FFFD; the first is CfgUITextList[0].Text.")));
    EXPECT_EQ(PBData::UITextDic()[language.cfguitextlist(0).id()]->text(), "\uFFFD");
    EXPECT_EQ(PBData::UITextDic()[language.cfguitextlist(1).id()]->text(), second);
}

}  // namespace
}  // namespace Zorlo
