#include "battle/flow/records/PlayerData.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "script/builtins/BuiltinCases.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldGuideHooks.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo::Testing {
namespace {

using LScriptHldGuide::GuideHooks;

/// Notes each call as "name args", with positions in metres.
class RecordingHooks final : public GuideHooks {
public:
    // Grows until Calls empties it, so a comparison covers just what came since the last one.
    Trace calls;
    std::vector<std::string> activePaths;

    // The question is noted whatever the answer. Paths must match whole: a parent of an active
    // path does not count.
    bool IsSceneObjectActive(std::string_view path) override {
        calls.push_back("active " + std::string(path));
        return std::ranges::find(activePaths, path) != activePaths.end();
    }
    void ShowHand(std::string_view path, bool showMask) override { Note("hand", path, showMask); }
    void ShowHandInPos(const Float3& at, bool showMask) override { Note("hand at", At(at), showMask); }
    void ShowCircle(std::string_view path, bool showMask, const Float3& offset) override {
        Note("circle", std::string(path) + " " + At(offset), showMask);
    }
    void ShowDialog(std::string_view headIcon, std::string_view name, std::string_view msg,
                    bool typewriter) override {
        Note("dialog", fmt::format("{}|{}|{}", headIcon, name, msg), typewriter);
    }
    // The empty detail leaves two spaces before the flag, which the expected texts repeat.
    void CloseDialog(bool maskActive) override { Note("close dialog", "", maskActive); }
    // An image has no flag of its own, so the note always ends in true.
    void ShowImage(std::string_view imgName) override { Note("image", imgName, true); }
    void OpenWindow(int32_t winId) override { calls.push_back("open " + std::to_string(winId)); }
    void CloseWindow(int32_t winId) override { calls.push_back("close " + std::to_string(winId)); }
    bool IsWindowOpen(int32_t winId) override { return winId == 1101; }
    // Camp is the only object to be found. Its place has a fraction and a negative part, so that
    // the change of units on the way back shows.
    std::optional<Float3> FindSceneObjectPos(std::string_view name) override {
        return name == "Camp" ? std::optional(Float3(1.5F, 0, -2.25F)) : std::nullopt;
    }
    // The delay comes in seconds, three decimals keeping the script's milliseconds visible: 1500
    // becomes 1.500.
    void PlaySound(int32_t soundId, float delaySeconds) override {
        calls.push_back(fmt::format("sound {} after {:.3f}", soundId, delaySeconds));
    }

private:
    static std::string At(const Float3& at) { return fmt::format("({}, {}, {})", at.x, at.y, at.z); }
    void Note(std::string_view what, std::string_view detail, bool flag) {
        calls.push_back(fmt::format("{} {} {}", what, detail, flag));
    }
};

/// Its scripts' events go through the battle's hub, as a tutorial trigger's do.
class GuideOwner final : public LScriptObject {
public:
    using LScriptObject::LScriptObject;
    bool IsGuideTrigger() const override { return true; }
};

class LScriptHldGuideTest : public BuiltinTest {
protected:
    LScriptHldGuideTest() {
        // The ids follow the order of registration, so the names are taken in the order of the
        // list.
        for (const BuiltinBinding& binding : HotBuiltinBindings())
            LScriptHldGuide::RegisterHot(binding.name);
        // The fixture keeps its own pointer to the hooks, through which the tests set active paths
        // and read the notes.
        GuideHooks::Install(m_hooks);
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
    }
    ~LScriptHldGuideTest() override {
        // The hooks and the pause belong to no fixture. Left as they are, they would reach into
        // the next test, with a dialog's pause still on.
        GuideHooks::Install(nullptr);
        XInterface::GameEngine().SetPause(false);
    }

    // Evaluates one call and returns its value. If the call ends the tag, keep is not reached and
    // the answer is a default LRObj.
    LRObj Evaluate(const Json& call) {
        PlayInit({Call("keep", {call})});
        return std::exchange(m_kept, {});
    }

    Trace Calls() { return std::exchange(m_hooks->calls, {}); }

    /// Plays the tags on an owner of the tutorial's kind, which the script passes as `self`.
    void PlayAsGuide(const std::vector<TagSource>& tags) {
        AddScript("test", Tags(tags));
        // The fixture holds the owner so that it outlives this call while its script waits.
        // Playing again lets go of the former one.
        m_guide = std::make_shared<GuideOwner>(m_holder);
        // The 7 and the 0 fill the parameters named in kTriggerArgs.
        m_guide->StartScript(LScriptType::SCRIPT_TYPE_TRIGGER, TimeAxis::StrictAxis, "test", nullptr,
                             LRVRun{7, 0});
    }

    void RaiseWindow(LEventIdEnum eventId, int32_t winId) {
        // Sent for no unit in particular, with the window's id as the only value.
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(eventId, nullptr, LRVRun{winId});
    }

    static bool IsPaused() { return XInterface::GameEngine().UpdatePause(); }

    std::shared_ptr<RecordingHooks> m_hooks = std::make_shared<RecordingHooks>();
    std::shared_ptr<LScriptObject> m_guide;

private:
    LRObj m_kept;
};

/// A trigger's script starts with its id and its step.
const std::vector<std::string> kTriggerArgs{"id", "step"};

Json Position(int x, int y, int z) { return Call("CreatePosition", {x, y, z}); }

TEST_F(LScriptHldGuideTest, TheThirtyTakeTheIdsAfterTheFixedOnesInTheirOrder) {
    LScriptHandlerMgr& registry = LInterface::ScriptHandlerMgr();
    // Starts over without the names that the fixture has registered, so that the ids can be
    // counted from the fixed ones.
    registry.Clear();
    registry.Init();
    // Ids count from 0, so the number of entries is also the next free id.
    const int32_t first = static_cast<int32_t>(registry.handlerDefs().size());
    EXPECT_EQ(first, 206);
    for (const BuiltinBinding& binding : HotBuiltinBindings())
        EXPECT_TRUE(LScriptHldGuide::RegisterHot(binding.name)) << binding.name;
    EXPECT_EQ(HotBuiltinBindings().size(), 30U);
    EXPECT_EQ(registry.FindFunctionId("GuideShowHand"), 206);
    EXPECT_EQ(registry.FindFunctionId("OpenWindow"), 220);
    // The last of the thirty: 206 and 29 make 235, and the registry then has 236 entries.
    EXPECT_EQ(registry.FindFunctionId("wait_close_window"), 235);

    // A name twice, or one of another library, takes no id.
    EXPECT_FALSE(LScriptHldGuide::RegisterHot("GuideShowHand"));
    EXPECT_FALSE(LScriptHldGuide::RegisterHot("WorldToScreenPoint"));
    EXPECT_EQ(registry.handlerDefs().size(), 236U);
    ExpectErrors({"GuideShowHand is no guide built-in", "WorldToScreenPoint is no guide built-in"});
}

TEST_F(LScriptHldGuideTest, NoPositionHasAPlaceOnTheScreen) {
    // The origin and a point far off give the same zero vector.
    for (const Json& position : {Position(0, 0, 0), Position(-300, 20, 9000)})
        EXPECT_EQ(Evaluate(Call("WorldToScreenPoint", {position})).GetVector3(), XVector3(0, 0, 0));
}

TEST_F(LScriptHldGuideTest, TheGuideDisplayJudgesWhetherAnObjectIsActive) {
    m_hooks->activePaths = {"Canvas/Battle/Skill1"};
    EXPECT_TRUE(Evaluate(Call("IsSceneObjectActive", {Text("Canvas/Battle/Skill1")})).GetBool());
    EXPECT_FALSE(Evaluate(Call("IsSceneObjectActive", {Text("Canvas/Battle")})).GetBool());
    // A number is no path: the conversion logs an error and leaves an empty text, and the display
    // is still asked about it.
    EXPECT_FALSE(Evaluate(Call("IsSceneObjectActive", {5})).GetBool());
    ExpectErrors({"LRV is not XDString type"});
    EXPECT_EQ(Calls(), (Trace{"active Canvas/Battle/Skill1", "active Canvas/Battle", "active "}));
}

TEST_F(LScriptHldGuideTest, TheDisplayIsToldInMetresWithTheDefaultsOfTheLeftOutFlags) {
    // Left out, the mask flag is true for hand and circle but false for closing a dialog, and a
    // circle's offset is zero. GuideClosePanel takes no id and always closes window 3000. The
    // third argument of PlaySound does not reach the display.
    PlayInit(
        {Call("GuideShowHand", {Text("Camp/Train")}), Call("GuideShowHand", {Text("Camp/Close"), "false"}),
         Call("GuideShowHandInPos", {Position(150, 0, -2)}), Call("GuideShowCircle", {Text("Camp/Train")}),
         Call("GuideShowCircle", {Text("Camp/Train"), "false", Position(1234, 5, 0)}),
         Call("GuideCloseDialog"), Call("GuideCloseDialog", {"true"}),
         Call("ShowOperationImage", {Text("uisystem/common/guide_train.png")}), Call("OpenWindow", {1301}),
         Call("CloseWindow", {1301}), Call("GuideClosePanel"), Call("PlaySound", {101, 1500, 80})});
    EXPECT_EQ(Calls(), (Trace{"hand Camp/Train true", "hand Camp/Close false", "hand at (1.5, 0, -0.02) true",
                              "circle Camp/Train (0, 0, 0) true", "circle Camp/Train (12.34, 0.05, 0) false",
                              "close dialog  false", "close dialog  true",
                              "image uisystem/common/guide_train.png true", "open 1301", "close 1301",
                              "close 3000", "sound 101 after 1.500"}));
    EXPECT_TRUE(Evaluate(Call("IsWindowOpen", {1101})).GetBool());
    EXPECT_FALSE(Evaluate(Call("IsWindowOpen", {1102})).GetBool());
    // The way back multiplies by 100, so 1.5 and -2.25 metres become 150 and -225.
    EXPECT_EQ(Evaluate(Call("FindSceneObjectPos", {Text("Camp")})).GetVector3(), XVector3(150, 0, -225));
}

TEST_F(LScriptHldGuideTest, ADialogShowsThePlayersNameAndPausesTheGame) {
    // The braces in the name test that an inserted text is not formatted again: {1} stays as it
    // is, while {{Tap}} in the message itself shrinks to {Tap}.
    m_holder.RolePlayer().m_userName = "Ada {1}";
    // The argument "name" is replaced by the player's name; another text, such as "plain" below,
    // goes in unchanged.
    PlayInit({Call("GuideShowDialog",
                   {Text("head"), Text("Guide"), Text("Welcome, {0}! {{Tap}} to go on."), Text("name")})});
    EXPECT_EQ(Calls(), Trace{"dialog head|Guide|Welcome, Ada {1}! {Tap} to go on. true"});
    EXPECT_TRUE(IsPaused());
    // Lifts the pause of the first dialog before the second one is shown.
    PlayInit({Call("SetPauseBattle", {"false"}),
              Call("GuideShowDialog", {Text(""), Text(""), Text("{0}"), Text("plain"), "false"})});
    EXPECT_EQ(Calls(), Trace{"dialog ||plain false"});
    PlayInit({Call("SetPauseBattle", {"false"})});
    EXPECT_FALSE(IsPaused());
}

// The message reads its one item as composite formatting does: a width pads the argument on the left, or
// on the right when negative, counting UTF-16 units; a format part means nothing for a text.
TEST_F(LScriptHldGuideTest, ADialogsMessagePadsItsArgumentAndIgnoresAFormatPart) {
    // With width 6, "ab" gets four spaces. The two Chinese characters count as two units, not as
    // their bytes, so width 4 adds two. A width below the length cuts nothing off. In the braces
    // case the outer pairs are literal and the argument already fills its width of 3. An index may
    // have leading zeros, and blanks are allowed around the comma and before the colon.
    const struct {
        const char* format;
        const char* argument;
        const char* shown;
    } cases[] = {{"[{0,6}]", "ab", "[    ab]"},    {"[{0,-4}]", "ab", "[ab  ]"},
                 {"[{0 , -3 :D}]", "ab", "[ab ]"}, {"[{0:x}]", "ab", "[ab]"},
                 {"[{0,4}]", "行军", "[  行军]"},  {"[{0,1}]", "ab", "[ab]"},
                 {"{{{0,3}}}", "{1}", "{{1}}"},    {"{00}{0:0.##}", "ab", "abab"}};
    for (const auto& item : cases) {
        PlayInit({Call("GuideShowDialog", {Text("h"), Text("n"), Text(item.format), Text(item.argument)}),
                  Call("SetPauseBattle", {"false"})});
        EXPECT_EQ(Calls(), Trace{std::string("dialog h|n|") + item.shown + " true"}) << item.format;
    }

    std::vector<Failure> failures;
    // In turn: an index beyond the only argument, a missing end, a width that is empty or no
    // number, a blank before the index, a stray closing brace, an opening brace inside the format
    // part, a width too large, and a negative index.
    for (const char* format : {"{1}", "{0", "{0,}", "{0,x}", "{ 0}", "x}", "{0:{}", "{0,1000000}", "{-1}"})
        failures.push_back({Call("GuideShowDialog", {Text("h"), Text("n"), Text(format), Text("ab")}),
                            {"is no format of one argument"}});
    ExpectFailures(failures);
}

TEST_F(LScriptHldGuideTest, AWindowWaitStartsItsTagOnceForItsOwnWindow) {
    // A time of 0 sets no limit to the wait.
    PlayAsGuide({{"init", {Call("wait_open_window", {0, 1006, "self", Text("Opened")})}, kTriggerArgs},
                 {"Opened", {Call("trace", {Text("opened")})}}});
    // Neither another window's opening nor the closing of the right one may start the tag.
    RaiseWindow(LEventIdEnum::EVENT_GUIDE_OPEN_WINDOW, 1005);
    RaiseWindow(LEventIdEnum::EVENT_GUIDE_CLOSE_WINDOW, 1006);
    EXPECT_EQ(RunFrames(2), Trace{});
    // The second opening finds the wait already used up. The tag starts in the next frame and not
    // inside the event, hence frame 3.
    RaiseWindow(LEventIdEnum::EVENT_GUIDE_OPEN_WINDOW, 1006);
    RaiseWindow(LEventIdEnum::EVENT_GUIDE_OPEN_WINDOW, 1006);
    EXPECT_EQ(RunFrames(3), Trace{"3: opened"});
}

TEST_F(LScriptHldGuideTest, AWindowWaitThatTimesOutStartsOnlyItsTimeOutTag) {
    PlayAsGuide({{"init", {Call("wait_close_window", {5000, 1006, "self", Text("Closed")})}, kTriggerArgs},
                 {"Closed", {Call("trace", {Text("closed")})}}});
    // 60 frames pass the limit of 5000 ms, which is 50 frames. Without a time-out tag nothing is
    // run, and the event that comes later is too late.
    EXPECT_EQ(RunFrames(60), Trace{});
    RaiseWindow(LEventIdEnum::EVENT_GUIDE_CLOSE_WINDOW, 1006);
    EXPECT_EQ(RunFrames(2), Trace{});

    PlayAsGuide({{"init",
                  {Call("wait_close_window", {300, 1006, "self", Text("Closed"), Text("Late")})},
                  kTriggerArgs},
                 {"Closed", {Call("trace", {Text("closed")})}},
                 {"Late", {Call("trace", {Text("late")})}}});
    // 300 ms are over well within six frames. The size is checked first because the next line
    // reads the first entry.
    const Trace traced = RunFrames(6);
    ASSERT_EQ(traced.size(), 1U);
    EXPECT_THAT(traced[0], testing::EndsWith(": late"));
    RaiseWindow(LEventIdEnum::EVENT_GUIDE_CLOSE_WINDOW, 1006);
    EXPECT_EQ(RunFrames(2), Trace{});
}

TEST_F(LScriptHldGuideTest, FailuresEndTheTag) {
    // Most of these lack an argument that has no default, such as the text that fills a dialog's
    // message or the third number of PlaySound. Others fail on the value: an object that is not
    // found, or a number in place of the trigger.
    ExpectFailures({
        {Call("WorldToScreenPoint"), {"$ERR：WorldToScreenPoint "}},
        {Call("IsSceneObjectActive"), {"$ERR：IsSceneObjectActive "}},
        {Call("GuideShowHand"), {"$ERR：GuideShowHand "}},
        {Call("GuideShowDialog", {Text("head"), Text("Guide"), Text("text")}), {"$ERR：GuideShowDialog "}},
        {Call("PlaySound", {101, 0}), {"$ERR：PlaySound "}},
        {Call("FindSceneObjectPos", {Text("Nowhere")}), {"FindSceneObjectPos null:Nowhere"}},
        {Call("wait_open_window", {0, 1006, 5, Text("Opened")}),
         {"Handle_wait_window_Real param type error,trigger null,triggerName:,scriptName:test"}},
        {Call("GetUnitLevel", {3}), {"EXECUTE_RESULT_UNKNOW"}},
        {Call("GetUnitStarLv"), {"EXECUTE_RESULT_UNKNOW"}},
    });
}

TEST_F(LScriptHldGuideTest, TheOthersAnswerNothingOrAFixedValue) {
    // The final word shows that these calls leave the tag running, with or without arguments.
    EXPECT_EQ(PlayInit({Call("GuideShowFirstGetCard", {1, 2}), Call("BuildClickByType"),
                        Call("IsHaveBuild", {4}), Call("trace", {Text("on")})}),
              Trace{"0: on"});
    EXPECT_EQ(Evaluate(Call("GetBirthPlaceCenter")).GetVector3(), XVector3(0, 0, 0));
}

}  // namespace
}  // namespace Zorlo::Testing
