/*
 * Checks that windows, views, widgets and scenes written in Lua behave as native ones when native
 * code drives them. The fixture packages the script, loads it through the hot-update manager and
 * creates instances by class name; the tests then call the native entry points such as
 * DoInitWindow and DoOpen. The script's hooks write notes, and comparing the joined notes proves
 * both which hooks ran and in what order. Reading the notes also clears them, so each check covers
 * just what happened since the last one.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/scene/SceneBase.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "hotfix/adaptors/WindowBaseAdaptor.h"
#include "support/Fixtures.h"
#include "ui/ColdWindow.h"
#include "ui/UIWidget.h"
#include "ui/WindowBase.h"
#include "ui/WindowView.h"

namespace Zorlo {
namespace {

using namespace testing;

// The window's own OnCreated, and the native one that makes the view, are told apart by the trace.
constexpr std::string_view kWindows = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = text end

local Plain = class("ZHotfix.PlainWindow", WindowBase)
function Plain:OnOpen() note("plain open"); self:SetEnableUpdate(true) end
function Plain:OnUpdate() note("plain update") end
local PlainView = class("ZHotfix.PlainWindowView", WindowView)
function PlainView:OnInitCtrl() note("plain view controls") end

local Calling = class("ZHotfix.CallingWindow", WindowBase)
function Calling:OnCreated(go, name)
    note("created " .. name)
    WindowBase.OnCreated(self, go, name)
end
local CallingView = class("ZHotfix.CallingWindowView", WindowView)
function CallingView:OnInitting() note("initting"); WindowView.OnInitCtrl(self) end
function CallingView:OnInitCtrl() note("calling view controls") end

-- The window base's fields, read and written by a window two classes down from it.
local Fields = class("ZHotfix.FieldWindow", WindowBase)
function Fields:OnOpen()
    note(tostring(self.m_coldView ~= nil and self.m_coldView == self.m_uiBases[1]) .. " " ..
        tostring(self.m_hideInLastScene))
    self.m_hideInLastScene, self.own = true, 1
    local _, failure = pcall(function() self.m_uiBases = {} end)
    note(tostring(rawget(self, "m_hideInLastScene")) .. " " .. self.own .. " " .. failure)
end
local Deeper = class("ZHotfix.DeeperWindow", Fields)
class("ZHotfix.DeeperWindowView", WindowView)

local Part = class("ZHotfix.Part", UIWidget)
function Part:OnInitEvents() note("part events") end

local Login = class("ZHotfix.SceneLogin", SceneBase)
function Login:Show() note("scene shown") end

local HotWindow = class("ZHotfix.HotWindow")
function HotWindow.MessageBox(content, kind, callback, ok, cancel, no)
    note(content .. " " .. kind .. " " .. tostring(ok) .. " " .. tostring(cancel))
    callback(WarningResult.No)
end

local Probe = class("ZHotfix.Probe")
function Probe.Trace() local text = table.concat(Trace, ", "); Trace = {}; return text end
)lua";

class WindowAdaptorTest : public Testing::FrameworkTest {
protected:
    // The order matters: the script must be in the package and the factory set before the assembly
    // is loaded, and the load is given a frame before a test creates its first instance.
    WindowAdaptorTest() {
        m_packaged.Write("zhotfix.bytes", std::string(kWindows));
        HotfixMgr::SetImplFactory(
            []() -> std::unique_ptr<IHotfixImpl> { return std::make_unique<HotfixImpl_Interpreter>(); });
        Hotfix().LoadHotFixAssembly();
        StepFrames();
    }
    // The manager is global, so the interpreter and its classes are cleared here and the next test
    // loads its own script.
    ~WindowAdaptorTest() override { Hotfix().ClearOnlyFromEngine(); }

    static HotfixMgr& Hotfix() { return XInterface::HotfixMgr(); }

    // Probe.Trace joins the notes with commas and starts a new table, so calling this without
    // using the result simply discards what was noted so far.
    static std::string Trace() {
        const std::any trace = Hotfix().impl()->Invoke("ZHotfix.Probe", "Trace", {}, {});
        return std::any_cast<std::string>(trace);
    }

    // A member initializer runs before the constructor's body, so the window's object exists
    // before the layer is loaded.
    Handle<Engine::SceneObject> m_go = &Engine::SceneObject::Create("window");
};

TEST_F(WindowAdaptorTest, AWindowWithoutOnCreatedGetsItsViewNatively) {
    // The typed CreateInstance takes the short class name, while DoInitWindow is given the full
    // one. The script's view class bears that full name with "View" added.
    const auto window = Hotfix().CreateInstance<WindowBase>("PlainWindow");
    ASSERT_NE(window, nullptr);
    window->DoInitWindow(m_go, "ZHotfix.PlainWindow", 1001);
    window->DoOpen();
    window->DoUpdate();  // Switched on by the window itself as it opened.
    EXPECT_EQ(Trace(), "plain view controls, plain open, plain update");
}

// The script's OnCreated calls WindowBase.OnCreated on itself. If that call were dispatched to the
// override again, "created" would be noted more than once.
TEST_F(WindowAdaptorTest, OneThatCallsTheBaseFromItsOwnGetsTheNativeBehaviourOnce) {
    const auto window = Hotfix().CreateInstance<WindowBase>("CallingWindow");
    window->DoInitWindow(m_go, "ZHotfix.CallingWindow", 1002);
    // The view's OnInitting calls the native OnInitCtrl, which comes back to the interpreted one.
    EXPECT_EQ(Trace(), "created ZHotfix.CallingWindow, initting, calling view controls");
}

// DeeperWindow has no hooks of its own and inherits OnOpen from FieldWindow, so field access has
// to work through two levels of Lua classes.
TEST_F(WindowAdaptorTest, AWindowUsesTheFieldsOfItsNativeBaseAsItsOwn) {
    const auto window = Hotfix().CreateInstance<WindowBase>("DeeperWindow");
    window->DoInitWindow(m_go, "ZHotfix.DeeperWindow", 1003);
    window->DoOpen();
    // "true false" says that the view is the first entry of m_uiBases and that the flag starts
    // off. The nil from rawget shows that the assignment went to the native field and not into the
    // Lua table, while own, unknown to the base, stays with the script as 1. The ".*" takes up
    // whatever the error message puts before the class name.
    EXPECT_THAT(Trace(),
                MatchesRegex("true false, nil 1 .*ZHotfix.DeeperWindow has no settable field m_uiBases"));
    // A reference cast throws if the window is not the adaptor, so a wrong type fails the test
    // here too.
    EXPECT_TRUE(dynamic_cast<WindowBaseAdaptor::Adaptor&>(*window).hideInLastScene()) << "set natively";
}

TEST_F(WindowAdaptorTest, WidgetsAndSceneScriptsForwardTheirHooks) {
    const auto window = Hotfix().CreateInstance<WindowBase>("PlainWindow");
    window->DoInitWindow(m_go, "ZHotfix.PlainWindow", 1001);
    // Drops the note that the window's view made, so that the next check sees the widget's alone.
    Trace();
    const auto part = Hotfix().CreateInstance<UIWidget>("Part");
    part->DoInit(&Engine::SceneObject::Create("part"), window, true);
    EXPECT_EQ(Trace(), "part events");
    // DoInit listed the part with its window; removal succeeds only because of that.
    EXPECT_TRUE(window->RemoveUiBase(part));

    // This untyped form takes the full class name and returns a std::any, from which As gets the
    // native scene interface.
    const std::any scene = Hotfix().CreateInstance("ZHotfix.SceneLogin", {});
    const auto login = Hotfix().As<SceneBase>(scene);
    ASSERT_NE(login, nullptr);
    login->Show();
    // The script's scene defines no Hide, so this call must pass without an error and without a
    // note.
    login->Hide();
    EXPECT_EQ(Trace(), "scene shown");
}

TEST_F(WindowAdaptorTest, TheWarningBoxIsTheLayersAndAnswersThroughTheNativeCallback) {
    // An optional keeps "never answered" apart from every real answer.
    std::optional<WarningResult> answer;
    ColdWindow::ShowWarning(
        "sure?", WarningType::CancelAndSure, [&](WarningResult result) { answer = result; }, "ok");
    // The script notes content, kind, ok and cancel: CancelAndSure arrives as 2, and the cancel
    // text that was not given arrives as nil. No frame is stepped, so the answer has come before
    // ShowWarning returns.
    EXPECT_EQ(Trace(), "sure? 2 ok nil");
    EXPECT_EQ(answer, WarningResult::No);
}

}  // namespace
}  // namespace Zorlo
