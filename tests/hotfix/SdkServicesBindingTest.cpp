/*
 * Runs a script layer against the services for notifications, crash reports and voice chat, with
 * the framework started around it. The fixture stores the layer as a packaged file, loads it
 * through HotfixMgr, and puts in a notification service whose pending entries can be read. Calls
 * go to ZHotfix.Probe, and events sent from C++ come back as text in its trace. Time zone and
 * server time are fixed, so that the due times can be stated in seconds.
 */
#include <gmock/gmock.h>

#include "assets/VersionInfo.h"
#include "engine/platform/Clock.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/modules/ModuleList.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "sdk/DesktopNotifications.h"
#include "sdk/NotiferMgr.h"
#include "sdk/VoiceChatSdk.h"
#include "sdk/XCrashReport.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// HotBuggy.Init is never called by this script; its line in the trace shows that setting up crash
// reporting reached the layer. MyNotifer adds nothing to NotiferMgr, so whatever works on it is
// inherited. Listen keeps the contacts in a global, to be read after the event is over.
constexpr std::string_view kLayer = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = text end

local HotBuggy = class("ZHotfix.HotBuggy")
function HotBuggy.Init() note("crash reporting set up") end

local Mine = class("ZHotfix.MyNotifer", NotiferMgr)

local Probe = class("ZHotfix.Probe")
function Probe.Trace() local text = table.concat(Trace, ", "); Trace = {}; return text end
function Probe.Schedule(now)
    local manager = NotiferMgr.Instance()
    manager:PushMsg("once", "soon", now + 5, 0)
    manager:PushMsg("daily", "at noon", 12, 0, true)
end
function Probe.ScheduleThrough(manager, now) manager:PushMsg("mine", "later", now + 9, 60) end
function Probe.Clean() NotiferMgr.Instance():CleanNotification() end
function Probe.InitCrash() XCrashReport.Instance():Init(); XCrashReport.Instance():Init() end
function Probe.Facts()
    return DynamicProp.New():GetDynamicSuperProperties().Game_Version .. " "
        .. XCrashReport.MyLogCallbackExtrasHandler().ScreenSolution
end
function Probe.Listen()
    ColdEvent.RegisterEvent(ColdEventId.OnRecvMessage, function(args) note("received " .. args.data.text) end)
    ColdEvent.RegisterEvent(ColdEventId.OnQueryHistoryMessage, function(args)
        local texts = {}
        for i, message in ipairs(args.param4) do texts[i] = message.senderId .. ":" .. message.text end
        note(args.param2 .. " " .. args.param3 .. " " .. #args.param4 .. " " .. table.concat(texts, ","))
    end)
    ColdEvent.RegisterEvent(ColdEventId.OnGetContact, function(args)
        local contacts = {}
        for i, contact in ipairs(args.param1) do contacts[i] = contact.userId .. "=" .. contact.status end
        Contacts = args.param1
        note("contacts " .. table.concat(contacts, ","))
    end)
end
function Probe.KeptContact() return Contacts[2].userId end
)lua";

class SdkServicesBindingTest : public Testing::FrameworkTest {
protected:
    SdkServicesBindingTest() {
        // The daily message is given as an hour of the day, so the zone is pinned to UTC; on a
        // machine in another zone the expected seconds could differ. tzset makes the C library
        // read the variable again.
        setenv("TZ", "UTC0", 1);
        tzset();
        // The file and the factory must both be in place before LoadHotFixAssembly, which reads
        // the one and creates its interpreter with the other.
        m_packaged.Write("zhotfix.bytes", std::string(kLayer));
        HotfixMgr::SetImplFactory(
            []() -> std::unique_ptr<IHotfixImpl> { return std::make_unique<HotfixImpl_Interpreter>(); });
        Hotfix().LoadHotFixAssembly();
        StepFrames();
        LocalNotifications::SetCurrent(m_service);
        XInterface::GameEngine().UpdateServerTime(kNow);
    }
    ~SdkServicesBindingTest() override {
        // The layer is cleared while the fixture's members still exist, since they are destroyed
        // only after this body has run.
        Hotfix().ClearOnlyFromEngine();
        unsetenv("TZ");
        tzset();
    }

    static HotfixMgr& Hotfix() { return XInterface::HotfixMgr(); }

    static std::any Call(std::string_view method, std::initializer_list<std::any> args = {}) {
        // The arguments are passed as a pointer and a length into the initializer list, which
        // lives until the call is over.
        return Hotfix().impl()->Invoke("ZHotfix.Probe", method, {}, {args.begin(), args.size()});
    }
    // The script joins its lines with a comma and a space and then starts an empty trace, so each
    // call gives just what came since the last.
    static std::string Trace() { return std::any_cast<std::string>(Call("Trace")); }

    std::vector<std::pair<int64_t, int64_t>> Pending() {
        std::vector<std::pair<int64_t, int64_t>> pending;
        // Due times become whole seconds from now, with any fraction cut off, and stand beside the
        // interval, where 0 means no repetition.
        for (const DesktopNotifications::Entry& entry : m_service->Pending())
            pending.emplace_back((entry.due - Clock().Now()) / 1s, entry.interval.count());
        return pending;
    }

    // 10:00:00 UTC.
    static constexpr int32_t kNow = 1'593'561'600 + 10 * 3600;
    std::shared_ptr<DesktopNotifications> m_service = std::make_shared<DesktopNotifications>();
};

TEST_F(SdkServicesBindingTest, TheLayerSchedulesBothFormsAndClears) {
    Call("Schedule", {kNow});
    // The one-off message was asked for at kNow + 5. The daily one is set for 12:00 and it is
    // 10:00, so it is due in 2 * 3600 = 7200 seconds and then repeats each day.
    EXPECT_THAT(Pending(), ElementsAre(Pair(5, 0), Pair(7200, NotiferMgr::kOneDay)));
    Call("Clean");
    EXPECT_THAT(Pending(), IsEmpty());
}

TEST_F(SdkServicesBindingTest, ADerivedManagerKeepsTheNativeOperations) {
    // The instance is made from the script class but used through the native type, so PushMsg can
    // be called on it from both sides.
    const auto mine = Hotfix().CreateInstance<NotiferMgr>("MyNotifer");
    ASSERT_NE(mine, nullptr);
    mine->PushMsg("native", "call", kNow + 3, 0);
    Call("ScheduleThrough", {mine, kNow});
    // The call from C++ and the one from Lua land in the same service; the script's asks for a
    // repetition after 60 seconds.
    EXPECT_THAT(Pending(), ElementsAre(Pair(3, 0), Pair(9, 60)));
    EXPECT_NE(&NotiferMgr::instance(), mine.get());
}

TEST_F(SdkServicesBindingTest, CrashReportingIsSetUpOncePerProcess) {
    // The script calls Init twice, and C++ calls it once more after the logout. One line in the
    // trace means that neither the repetition nor the logout sets it up again.
    Call("InitCrash");
    ModuleList::Instance().Logout();
    XCrashReport::instance().Init();
    EXPECT_EQ(Trace(), "crash reporting set up");
}

TEST_F(SdkServicesBindingTest, TheLayerReadsTheProvidersAndTheVoiceEvents) {
    GameConst::Current().GameVersion = std::make_shared<VersionInfo>("2.0.1.7.0.0");
    // The script joins the version, which must be set before this call, and the screen's size with
    // a space.
    EXPECT_EQ(std::any_cast<std::string>(Call("Facts")),
              GameConst::Current().GameVersion->ToString() + " 1334x750");

    Call("Listen");
    auto message = std::make_shared<VoiceChatMessage>();
    message->text = "hi";
    // The script reads the message as args.data and takes its text.
    ColdEvent::SendEvent(ColdEventId::OnRecvMessage,
                         std::make_shared<GameEventArgs>(ColdEventId::OnRecvMessage, message));
    EXPECT_EQ(Trace(), "received hi");
}

TEST_F(SdkServicesBindingTest, TheLayerReadsTheHistoryAndTheContactLists) {
    Call("Listen");
    VoiceChatMessages history;
    for (const char* text : {"hi", "bye"}) {
        history.push_back(std::make_shared<VoiceChatMessage>());
        history.back()->senderId = "p7";
        history.back()->text = text;
    }
    auto answered = std::make_shared<GameEventArgs>(ColdEventId::OnQueryHistoryMessage);
    answered->SetParam1(0);
    answered->SetParam2(std::string("p7"));
    // The 3 differs from the two messages sent, so the trace p7 3 2 shows that the script reads
    // this number and the list's length separately.
    answered->SetParam3(3);
    answered->SetParam4(history);
    ColdEvent::SendEvent(ColdEventId::OnQueryHistoryMessage, answered);
    EXPECT_EQ(Trace(), "p7 3 2 p7:hi,p7:bye");

    auto contacts = std::make_shared<GameEventArgs>(ColdEventId::OnGetContact);
    // Each entry is a user id and a status, which the script joins as p7=0.
    contacts->SetParam1(VoiceContacts{{"p7", 0}, {"p9", 1}});
    ColdEvent::SendEvent(ColdEventId::OnGetContact, contacts);
    EXPECT_EQ(Trace(), "contacts p7=0,p9=1");
    // The layer's contacts are copies of its own, good after the event has gone.
    contacts.reset();
    // Lua counts from 1, so Contacts[2] is the second entry, p9.
    EXPECT_EQ(std::any_cast<std::string>(Call("KeptContact")), "p9");
}

}  // namespace
}  // namespace Zorlo
