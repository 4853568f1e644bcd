#include <gmock/gmock.h>

#include "assets/VersionInfo.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameConst.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/CrashReportSdk.h"
#include "sdk/DesktopVoiceChat.h"
#include "sdk/DynamicProp.h"
#include "sdk/ServiceListeners.h"
#include "sdk/VoiceChatListener.h"
#include "sdk/XCrashReport.h"
#include "support/Fixtures.h"
#include "support/RecordingAudio.h"
#include "support/TestBundles.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr ColdEventId kVoiceEvents[] = {ColdEventId::OnSendMessageStatus,
                                        ColdEventId::OnRecvMessage,
                                        ColdEventId::OnSendAudioMessageStatus,
                                        ColdEventId::OnVoiceChatLogin,
                                        ColdEventId::OnRecordVolumeChange,
                                        ColdEventId::OnQueryHistoryMessage,
                                        ColdEventId::OnGetContact};

/// The services' desktop stand-ins, connected to a boot object as the client connects them; every voice
/// event that reaches the bus is kept.
class ServiceListenersTest : public Testing::FrameworkTest {
protected:
    ServiceListenersTest() {
        VoiceChatSdk::SetCurrent(m_voice);
        AnalyticsSdk::SetCurrent(m_analytics);
        CrashReportSdk::SetCurrent(m_crash);
        Engine::SetAudio(std::make_unique<Testing::RecordingAudio>(m_played));
        ServiceListeners::Attach(*m_boot);
        for (const ColdEventId id : kVoiceEvents)
            ColdEvent::RegisterEvent(id,
                                     [this, id](const EventPtr& args) { m_events.emplace_back(id, args); });
        StepFrames();  // The listener starts, and registers itself.
    }

    VoiceChatListener& Listener() { return *m_boot->GetComponent<VoiceChatListener>(); }

    std::shared_ptr<DesktopVoiceChat> m_voice = std::make_shared<DesktopVoiceChat>();
    std::shared_ptr<DesktopAnalytics> m_analytics = std::make_shared<DesktopAnalytics>();
    std::shared_ptr<DesktopCrashReport> m_crash = std::make_shared<DesktopCrashReport>();
    Handle<Engine::SceneObject> m_boot = &Engine::SceneObject::Create("services");
    Testing::Trace m_played;
    std::vector<std::pair<ColdEventId, EventPtr>> m_events;
};

template <class T>
T As(const std::any& value) {
    return std::any_cast<T>(value);
}

TEST_F(ServiceListenersTest, TheLoginEventCarriesOnlyTheErrorCode) {
    m_voice->Login("player-7");
    EXPECT_THAT(m_events, IsEmpty());  // The service answers in a later frame.
    StepFrames();
    ASSERT_THAT(m_events, SizeIs(1));
    const auto& [id, args] = m_events.front();
    EXPECT_EQ(id, ColdEventId::OnVoiceChatLogin);
    EXPECT_EQ(As<int32_t>(args->param1()), 0);
    EXPECT_FALSE(args->data().has_value());
    EXPECT_FALSE(args->param2().has_value());
}

TEST_F(ServiceListenersTest, EachUsedNoticeFillsItsEventInArgumentOrder) {
    VoiceChatListener& listener = Listener();
    listener.OnTextSent(11, 3, 1600, true, 2, 99);
    listener.OnVoiceSent(12, 4, "hello", "/voice/12.wav", 5, 1700, false, 1, 88);
    listener.OnRecordVolume(0.25f);
    const VoiceChatMessages history{std::make_shared<VoiceChatMessage>()};
    listener.OnHistoryAnswered(6, "friend", 9, history);
    listener.OnContacts({{"a", 0}, {"b", 1}});

    ASSERT_THAT(m_events, SizeIs(5));
    const IEvent& text = *m_events[0].second;
    EXPECT_EQ(m_events[0].first, ColdEventId::OnSendMessageStatus);
    EXPECT_EQ(As<uint64_t>(text.param1()), 11u);
    EXPECT_EQ(As<int32_t>(text.param2()), 3);
    EXPECT_EQ(As<uint32_t>(text.param3()), 1600u);
    EXPECT_TRUE(As<bool>(text.param4()));
    EXPECT_EQ(As<int32_t>(text.param5()), 2);
    EXPECT_EQ(As<uint64_t>(text.param6()), 99u);

    const IEvent& voice = *m_events[1].second;
    EXPECT_EQ(m_events[1].first, ColdEventId::OnSendAudioMessageStatus);
    EXPECT_EQ(As<uint64_t>(voice.param1()), 12u);
    EXPECT_EQ(As<int32_t>(voice.param2()), 4);
    EXPECT_EQ(As<std::string>(voice.param3()), "hello");
    EXPECT_EQ(As<std::string>(voice.param4()), "/voice/12.wav");
    EXPECT_EQ(As<int32_t>(voice.param5()), 5);
    EXPECT_EQ(As<uint32_t>(voice.param6()), 1700u);
    EXPECT_FALSE(As<bool>(voice.param7()));
    EXPECT_EQ(As<int32_t>(voice.param8()), 1);
    EXPECT_EQ(As<uint64_t>(voice.param9()), 88u);

    EXPECT_EQ(m_events[2].first, ColdEventId::OnRecordVolumeChange);
    EXPECT_EQ(As<float>(m_events[2].second->data()), 0.25f);

    const IEvent& answered = *m_events[3].second;
    EXPECT_EQ(m_events[3].first, ColdEventId::OnQueryHistoryMessage);
    EXPECT_EQ(As<int32_t>(answered.param1()), 6);
    EXPECT_EQ(As<std::string>(answered.param2()), "friend");
    EXPECT_EQ(As<int32_t>(answered.param3()), 9);
    EXPECT_EQ(As<VoiceChatMessages>(answered.param4()), history);

    EXPECT_EQ(m_events[4].first, ColdEventId::OnGetContact);
    EXPECT_THAT(As<VoiceContacts>(m_events[4].second->param1()), SizeIs(2));
}

TEST_F(ServiceListenersTest, ASentTextComesBackAsAReceivedMessage) {
    m_voice->Login("player-7");
    const uint64_t request = m_voice->SendText("player-7", "to myself");
    StepFrames();
    ASSERT_THAT(m_events, SizeIs(3));
    EXPECT_EQ(m_events[1].first, ColdEventId::OnSendMessageStatus);
    EXPECT_EQ(As<uint64_t>(m_events[1].second->param1()), request);
    EXPECT_EQ(m_events[2].first, ColdEventId::OnRecvMessage);
    const auto message = As<VoiceChatMessagePtr>(m_events[2].second->data());
    EXPECT_EQ(message->text, "to myself");
    EXPECT_EQ(message->senderId, "player-7");
}

TEST_F(ServiceListenersTest, NoticesTheGameDoesNotUseRaiseNothing) {
    VoiceChatListener& listener = Listener();
    listener.OnKickedOff();
    listener.OnRoomJoined(0, "room");
    listener.OnPlaybackDone(0, "x.wav");
    listener.OnReconnectResult(0);
    listener.OnDistance(0, "b", 10);
    listener.OnRoomHistory(0, "room", 0, {});
    EXPECT_THAT(m_events, IsEmpty());
    EXPECT_THAT(m_played, IsEmpty());
}

TEST_F(ServiceListenersTest, AFinishedDownloadIsPlayedWhateverItsErrorCode) {
    auto message = std::make_shared<VoiceChatMessage>();
    message->audioPath = m_persistent.Write("sent.wav", Testing::WaveOf(80, 1));
    const std::string saved = m_persistent.Path() + "/saved.wav";
    m_voice->DownloadAudio(message, saved, 7);  // Reported as failed, but the file is there.
    StepFrames();
    EXPECT_THAT(m_voice->Played(), ElementsAre(saved));
    EXPECT_THAT(m_played, ElementsAre("play 80 1.000"));

    // Nothing saved at all: still asked to play, which fails in the service and is logged there.
    message->audioPath = m_persistent.Path() + "/missing.wav";
    m_voice->DownloadAudio(message, m_persistent.Path() + "/none.wav");
    StepFrames();
    EXPECT_THAT(m_voice->Played(), ElementsAre(saved, m_persistent.Path() + "/none.wav"));
    EXPECT_THAT(m_played, SizeIs(1));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("cannot play")));
}

TEST_F(ServiceListenersTest, ADestroyedListenerLeavesTheService) {
    EXPECT_EQ(m_voice->Listeners().downloads, static_cast<VoiceDownloadListener*>(&Listener()));
    m_boot->DestroyNow();
    EXPECT_EQ(m_voice->Listeners().login, nullptr);
    m_voice->Login("player-7");
    StepFrames();
    EXPECT_THAT(m_events, IsEmpty());
}

TEST_F(ServiceListenersTest, EveryAnalyticsEventCarriesTheGameVersion) {
    m_analytics->Track("before");
    GameConst::Current().GameVersion = std::make_shared<VersionInfo>("1.2.3.4.5.6");
    m_analytics->Track("after");
    m_analytics->Flush();
    const auto sent = m_analytics->Sent();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(As<std::string>(sent[0].properties["Game_Version"]), "");  // Empty, not missing.
    EXPECT_EQ(As<std::string>(sent[1].properties["Game_Version"]),
              GameConst::Current().GameVersion->ToString());
    EXPECT_EQ(sent[1].properties.Count(), 1);
}

TEST_F(ServiceListenersTest, ACrashReportCarriesTheThirteenDeviceFactsInOrder) {
    Engine::Screen() = {.width = 1920, .height = 1080};
    Engine::DeviceFacts& device = Engine::Device();
    device.deviceName = "desk";
    device.graphicsDeviceID = 42;
    device.graphicsDeviceName = "Pixel mill";
    device.systemMemoryMB = 4096;

    const DesktopCrashReport::Report report = m_crash->MakeReport();
    EXPECT_THAT(report.extras.Keys(), ElementsAre("ScreenSolution", "deviceModel", "deviceName", "deviceType",
                                                  "deviceUId", "gDId", "gDName", "gDVdr", "gDVer", "gDVdrID",
                                                  "graphicsMemorySize", "systemMemorySize", "EngineVersion"));
    EXPECT_EQ(report.extras["ScreenSolution"], "1920x1080");
    EXPECT_EQ(report.extras["deviceName"], "desk");
    EXPECT_EQ(report.extras["gDId"], "42");
    EXPECT_EQ(report.extras["gDName"], "Pixel mill");
    EXPECT_EQ(report.extras["gDVdrID"], "0");
    EXPECT_EQ(report.extras["systemMemorySize"], "4096");
    EXPECT_EQ(report.extras["EngineVersion"], Engine::kEngineVersion);
    ASSERT_THAT(report.log, SizeIs(2));
    EXPECT_EQ(report.log[0].severity, CrashLogSeverity::Log);
    EXPECT_EQ(report.log[0].text, "extra handler");
    EXPECT_EQ(report.log[1].severity, CrashLogSeverity::Info);
    EXPECT_EQ(report.log[1].text, "Package extra data");
}

}  // namespace
}  // namespace Zorlo
