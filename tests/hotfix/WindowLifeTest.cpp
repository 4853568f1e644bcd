// Windows of the hot-update layer that destroy themselves from their own hooks, through the window manager:
// once destroyed, a window hears nothing more, and what it asks for afterwards touches no other window.
#include <gmock/gmock.h>

#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/WindowFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each of the test table's windows destroys itself from one hook, named by the global Quits; every hook
// notes itself in Trace. WndA keeps its last self in Kept.
constexpr std::string_view kLayer = R"lua(
Trace = {}
Quits = {}
Opens = {}
local function note(self, hook)
    local name = self.name
    Trace[#Trace + 1] = name .. "." .. hook
    if Quits[name] == hook then self:Destroy() end
    if hook == "OnClose" and Opens[name] then ColdWindow.OpenWindow(Opens[name], nil, nil) end
end

local hooks = {"OnInitCtrlListeners", "OnInitEvents", "OnInitProtos", "OnOpen", "OnEnable", "OnDisable",
               "OnUpdate", "OnSecondsUpdate", "OnSecondsUpdate_OneTenth", "OnClose", "OnDestroy"}
local classes = {}
for _, name in ipairs({"WndA", "WndB", "WndC", "WndTicker"}) do
    local window = class("ZHotfix." .. name, WindowBase)
    classes[name] = window
    window.name = name
    for _, hook in ipairs(hooks) do
        window[hook] = function(self) note(self, hook) end
    end
    function window:OnParams(param) note(self, "OnParams") end
    local view = class("ZHotfix." .. name .. "View", WindowView)
end

local ticker = classes.WndTicker
function ticker:OnInitCtrlListeners()
    self:SetEnableUpdate(true)
    self:SetEnableSecondsUpdate(true)
    self:SetEnableSecondsUpdate_OneTenth(true)
end
local a = classes.WndA
function a:OnOpen() Kept = self; note(self, "OnOpen") end

local Probe = class("ZHotfix.Probe")
function Probe.Trace() local text = table.concat(Trace, ", "); Trace = {}; return text end
function Probe.Quit(name, hook) Quits[name] = hook end
function Probe.Open(name, winId) Opens[name] = winId end
function Probe.DestroyKept() Kept:Destroy() end
)lua";

class WindowLifeTest : public WindowTest {
protected:
    WindowLifeTest() {
        Hotfix().ClearOnlyFromEngine();
        m_packaged.Write("zhotfix.bytes", std::string(kLayer));
        HotfixMgr::SetImplFactory(
            []() -> std::unique_ptr<IHotfixImpl> { return std::make_unique<HotfixImpl_Interpreter>(); });
        Hotfix().LoadHotFixAssembly();
        StepFrames();
    }
    ~WindowLifeTest() override { Hotfix().ClearOnlyFromEngine(); }

    static HotfixMgr& Hotfix() { return XInterface::HotfixMgr(); }

    static std::string Trace() {
        return std::any_cast<std::string>(Hotfix().impl()->Invoke("ZHotfix.Probe", "Trace", {}, {}));
    }
    static void Quit(const std::string& window, const std::string& hook) {
        const std::any args[] = {window, hook};
        Hotfix().impl()->Invoke("ZHotfix.Probe", "Quit", {}, args);
    }
};

TEST_F(WindowLifeTest, AWindowThatDestroysItselfAsItTicksTicksNoMore) {
    Windows().OpenWindow(kTicker);
    const WindowPtr ticker = Windows().FindWindow(kTicker);
    ASSERT_NE(ticker, nullptr);
    // Shown again after a close, it has both second ticks due in its first frame.
    Windows().CloseWindow(kTicker, CloseFlag::DefaultHide);
    Quit("WndTicker", "OnUpdate");
    Windows().OpenWindow(kTicker);
    Trace();
    StepFrames(3);
    EXPECT_TRUE(ticker->IsDestroyed());
    EXPECT_FALSE(Windows().IsOpen(kTicker));
    // Neither tick of the frame whose update destroyed it, nor any hook as its scene object goes.
    EXPECT_EQ(Trace(), "WndTicker.OnUpdate, WndTicker.OnClose, WndTicker.OnDestroy");
}

TEST_F(WindowLifeTest, AWindowDestroyedAsItIsMadeOrOpenedGoesNoFurther) {
    struct Case {
        int32_t winId;
        std::string name;
        std::string hook;
        std::string trace;
    };
    const Case cases[] = {
        {kA, "WndA", "OnInitCtrlListeners", "WndA.OnInitCtrlListeners, WndA.OnClose, WndA.OnDestroy"},
        {kB, "WndB", "OnInitProtos",
         "WndB.OnInitCtrlListeners, WndB.OnInitEvents, WndB.OnInitProtos, WndB.OnClose, WndB.OnDestroy"},
        {kC, "WndC", "OnParams",
         "WndC.OnInitCtrlListeners, WndC.OnInitEvents, WndC.OnInitProtos, WndC.OnParams, WndC.OnClose, "
         "WndC.OnDestroy"},
    };
    for (const Case& each : cases) {
        Quit(each.name, each.hook);
        int called = 0;
        Windows().OpenWindow(each.winId, 1, [&](const WindowPtr&) { ++called; });
        EXPECT_EQ(Trace(), each.trace) << each.hook;
        EXPECT_EQ(called, 0) << each.hook;
        EXPECT_FALSE(Windows().IsOpen(each.winId)) << each.hook;
        StepFrames(2);
        EXPECT_EQ(Trace(), "") << each.hook;
    }
    EXPECT_THAT(Windows().openIdStack(), IsEmpty());

    // Reopened, a window that destroys itself as it takes its parameters does not open.
    Quit("WndC", "");
    Windows().OpenWindow(kC);
    Trace();
    Quit("WndC", "OnParams");
    int called = 0;
    Windows().OpenWindow(kC, 2, [&](const WindowPtr&) { ++called; });
    EXPECT_EQ(Trace(), "WndC.OnParams, WndC.OnClose, WndC.OnDestroy");
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(Windows().IsOpen(kC));
}

TEST_F(WindowLifeTest, ADestroyedWindowCannotDestroyTheOneThatTookItsId) {
    Windows().OpenWindow(kA);
    const WindowPtr first = Windows().FindWindow(kA);
    Windows().CloseWindow(kA, CloseFlag::Destroy);
    Windows().OpenWindow(kA);
    const WindowPtr second = Windows().FindWindow(kA);
    ASSERT_NE(second, first);
    Trace();

    // Kept is the second window now; the first one is asked through the manager's own road.
    EXPECT_FALSE(Windows().CloseWindow(first, CloseFlag::Destroy));
    first->DoOpen();
    first->DoUpdate();
    EXPECT_TRUE(Windows().IsOpen(kA));
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(Trace(), "");
    Hotfix().impl()->Invoke("ZHotfix.Probe", "DestroyKept", {}, {});
    EXPECT_FALSE(Windows().IsOpen(kA));
    EXPECT_EQ(Trace(), "WndA.OnClose, WndA.OnDestroy");
}

// A window that destroys itself as it closes, and one that opens its own id again as it is destroyed.
TEST_F(WindowLifeTest, ClosingHooksThatDestroyLeaveTheManagerWhole) {
    Quit("WndB", "OnClose");
    Windows().OpenWindow(kA);
    Windows().OpenWindow(kB);
    Windows().OpenWindow(kC);
    Trace();
    EXPECT_TRUE(Windows().CloseWindow(kB, CloseFlag::DefaultHide));
    EXPECT_EQ(Trace(), "WndB.OnDisable, WndB.OnClose, WndB.OnDestroy");
    EXPECT_FALSE(Windows().IsOpen(kB));
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA, kC));

    Quit("WndC", "OnClose");
    Quit("WndA", "OnClose");
    Windows().CloseAll(nullptr, CloseFlag::Destroy);
    EXPECT_EQ(Trace(), "WndC.OnClose, WndC.OnDestroy, WndA.OnClose, WndA.OnDestroy");
    EXPECT_THAT(Windows().openIdStack(), IsEmpty());
    StepFrames(2);
    EXPECT_EQ(Trace(), "");
}

// Two stacked windows that open each other as they close: going back to the window below them destroys the
// two that stood above it, and ends.
TEST_F(WindowLifeTest, WindowsThatOpenEachOtherAsTheyCloseCannotKeepTheStackTrimGoing) {
    Windows().OpenWindow(kA);
    Windows().OpenWindow(kB);
    Windows().OpenWindow(kC);
    const std::any bOpensC[] = {std::string("WndB"), kC};
    const std::any cOpensB[] = {std::string("WndC"), kB};
    Hotfix().impl()->Invoke("ZHotfix.Probe", "Open", {}, bOpensC);
    Hotfix().impl()->Invoke("ZHotfix.Probe", "Open", {}, cOpensB);
    Trace();
    Windows().OpenWindow(kA);
    EXPECT_EQ(
        Trace(),
        "WndC.OnClose, WndB.OnParams, WndB.OnOpen, WndC.OnDestroy, WndB.OnClose, WndC.OnInitCtrlListeners, "
        "WndC.OnInitEvents, WndC.OnInitProtos, WndC.OnParams, WndC.OnOpen, WndB.OnDestroy, WndA.OnParams, "
        "WndA.OnOpen");
    // The window that the last close opened stands above it.
    EXPECT_THAT(Windows().openIdStack(), ElementsAre(kA, kC));
    EXPECT_TRUE(Windows().IsOpen(kC));
    EXPECT_FALSE(Windows().IsOpen(kB));
}

}  // namespace
}  // namespace Zorlo::Testing
