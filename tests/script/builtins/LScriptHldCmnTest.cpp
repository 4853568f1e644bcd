/*
 * Plays small scripts made of named tags and checks the built-ins that steer them: waits, jumps
 * between tags, loops, timers, event listeners and child scripts. Each traced line begins with the
 * frame it was written in, so the expected traces pin both order and timing. A frame lasts 100 ms
 * here, and a script's first steps run in the frame it is played in, before RunFrames. Steps that
 * say "never" stand where control must not arrive. The clock runs on within a test, so a second
 * script's frame numbers continue from the first one's.
 */
#include "script/builtins/BuiltinCases.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/builtins/LScriptHldCmn.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo::Testing {
namespace {

const Json kHurt = Text("EVENT_UNIT_BEHURT");
// A wait of 0 has no end, which keeps a script alive for its timers, listeners or calls from
// outside.
const Json kForever = Call("wait", {0});
const Json kAnyType = static_cast<int>(LScriptType::SCRIPT_TYPE_NONE);

// Text makes a literal, whereas a bare string among a call's arguments names a script variable.
Json Say(std::string_view word) { return Call("trace", {Text(word)}); }
Json Wait(int timeoutMS) { return Call("wait", {timeoutMS}); }

class LScriptHldCmnTest : public BuiltinTest {
protected:
    LScriptHldCmnTest() {
        // The child never ends by itself, so "gone" appears only when something stops it.
        AddScript("child", Tags({{"init", {Call("trace", {Text("child"), "word"}), kForever}, {"word"}},
                                 {"destroy", {Say("gone"), Call("return")}}}));
    }

    void Hurt(int amount) {
        // Raised between frames, for the owner that the scripts know as self. A listener's tag
        // runs inside this call, so its output can be taken right after.
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_UNIT_BEHURT, m_owner.get(),
                                                       LRVRun{amount});
    }

    const TagSource m_onHurt{"OnHurt", {Call("trace", {Text("hurt"), "amount"})}, {"amount"}};
};

TEST_F(LScriptHldCmnTest, AWaitLastsWholeFramesAndOneOfNoTimeNeverEnds) {
    Play({{"init", {Wait(100), Say("a"), Wait(250), Say("b"), kForever, Say("never")}}});
    // From frame 1, 250 ms takes three whole frames, which gives frame 4.
    EXPECT_EQ(RunFrames(30), (Trace{"1: a", "4: b"}));
}

TEST_F(LScriptHldCmnTest, CallJumpsAtOnceWhileNextAndOpenTagQueue) {
    // A call replaces its caller in the same frame, so A runs in frame 2. At 3 it queues B for 4;
    // at 5 B queues C for 6 and itself goes on. C closes B in frame 7, before B's 300 ms are over,
    // and then itself. With no tag left, destroy follows in 8.
    Play({{"init", {Wait(200), Call("call", {Text("A"), 1, Text("x")}), Say("never")}},
          {"A", {Call("trace", {"n", "s"}), Wait(100), Call("next", {Text("B")}), Say("never")}, {"n", "s"}},
          {"B", {Say("B"), Wait(100), Call("open_tag", {Text("C")}), Say("on"), Wait(300), Say("never")}},
          {"C",
           {Say("C"), Wait(100), Call("close_tag", {Text("B")}), Call("close_tag", {Text("C")}),
            Say("never")}},
          {"destroy", {Say("end"), Call("return")}}});
    EXPECT_EQ(RunFrames(12), (Trace{"2: 1 x", "4: B", "5: on", "6: C", "8: end"}));
}

// A tag that is still in its first step is not yet among its script's running tags.
TEST_F(LScriptHldCmnTest, ATagThatClosesItsOwnNameStopsThereHoweverItBegan) {
    // One "never" follows the close directly and the other comes after a wait, so both running on
    // at once and waking up later would show.
    const auto closing = [](std::string_view name, std::vector<std::string> params = {}) {
        return TagSource{std::string(name),
                         {Say(name), Call("close_tag", {Text(name)}), Say("never"), Wait(100), Say("never")},
                         std::move(params)};
    };
    struct Case {
        std::string way;
        std::vector<TagSource> tags;
    };
    // The closing tag must stand last in each case, because the check reads the expected word from
    // tags.back().
    const std::vector<Case> cases = {
        {"init", {closing("init")}},
        {"call", {{"init", {Call("call", {Text("T")})}}, closing("T")}},
        {"listener",
         {{"init", {Call("reg_event", {0, kHurt, Text("T"), "self"}), kForever}}, closing("T", {"amount"})}},
        {"timer", {{"init", {Call("reg_timer", {100, Text("T")}), kForever}}, closing("T")}},
        {"open_tag", {{"init", {Call("open_tag", {Text("T")})}}, closing("T")}},
    };
    for (const Case& begun : cases) {
        SCOPED_TRACE(begun.way);
        const int32_t key = Play(begun.tags);
        // Two frames suffice for the 100 ms timer, which joins in the first and rings in the
        // second.
        Trace traced = RunFrames(2);
        // Raised in every case, though only the listener's script reacts. The three frames after
        // it outlast the closing tag's wait.
        Hurt(7);
        std::ranges::copy(RunFrames(3), std::back_inserter(traced));
        EXPECT_THAT(traced, testing::ElementsAre(testing::EndsWith(begun.tags.back().name)));
        // The scripts whose init waits for ever would otherwise live on into the next case.
        Scripts().StopScript(key);
    }

    // A tag called for its value.
    const int32_t key = Play({{"init", {kForever}}, closing("T")});
    LRObj answer;
    EXPECT_TRUE(Scripts().TryCallTaskTag(key, "T", {}, answer));
    // The tag ran inside the call, so its word is there before a frame has passed. The call still
    // reports success although the tag closed itself.
    Trace traced = TakeOutput();
    std::ranges::copy(RunFrames(3), std::back_inserter(traced));
    EXPECT_THAT(traced, testing::ElementsAre(testing::EndsWith(": T")));
    m_log.TakeErrors();
}

TEST_F(LScriptHldCmnTest, BreakAndContinueActOnTheLoop) {
    // 2 is skipped and 4 ends the loop, so 5 is never reached. The loop variable outlives the loop
    // until reset_var makes it null.
    EXPECT_EQ(PlayInit({Set("t", Call("tab_create", {1, 2, 3, 4, 5})),
                        For("n", "t",
                            {If(Is("n", "==", 2), {Call("continue")}), If(Is("n", "==", 4), {Call("break")}),
                             Call("trace", {"n"})}),
                        Call("reset_var", {Text("n")}), Call("trace", {"n"})}),
              (Trace{"0: 1", "0: 3", "0: null"}));
}

TEST_F(LScriptHldCmnTest, ReturnHandsAValueOrNullToTheCaller) {
    const int32_t key = Play({{"init", {kForever}},
                              {"Twice", {Call("return", {Call("mul", {"n", 2})}), Say("never")}, {"n"}},
                              {"Nothing", {Call("return")}}});
    LRObj answer;
    ASSERT_TRUE(Scripts().TryCallTaskTag(key, "Twice", LRVRun{21}, answer));
    EXPECT_EQ(answer.GetInt(), 42);
    // The answer still holds 42 from the call before, so null shows that a bare return overwrites
    // it.
    ASSERT_TRUE(Scripts().TryCallTaskTag(key, "Nothing", {}, answer));
    EXPECT_TRUE(answer.IsSame(LRObj::kNull));
    EXPECT_EQ(TakeOutput(), Trace{});
}

TEST_F(LScriptHldCmnTest, ATimerReplacesItsTagUnlessTheScriptIsGone) {
    // The wait would be over at 600 ms, well within the ten frames, so the missing "never" shows
    // that Ring has taken the place of init.
    const std::vector<TagSource> tags = {
        {"init", {Call("reg_timer", {200, Text("Ring")}), Wait(600), Say("never")}}, {"Ring", {Say("ring")}}};
    Play(tags);
    // A second copy is stopped before its timer joins a clock, so only the first one rings.
    Scripts().StopScript(Play(tags));
    // A timer joins its clock in the first frame, and counts from the second.
    EXPECT_EQ(RunFrames(10), Trace{"3: ring"});
}

TEST_F(LScriptHldCmnTest, AListenerStartsItsTagAtOnceUntilItsCountOrTimeRunsOut) {
    struct Case {
        int timeoutMS;
        int count;
        size_t firings;
    };
    // Out of time, a listener still fires once more.
    for (const Case& limits : {Case{0, 0, 4}, Case{0, 2, 2}, Case{400, 0, 2}}) {
        const int32_t key = Play(
            {{"init",
              {Call("reg_event", {limits.timeoutMS, kHurt, Text("OnHurt"), "self", limits.count}), kForever}},
             m_onHurt});
        size_t firings = 0;
        for (int round = 0; round < 4; ++round) {
            EXPECT_EQ(RunFrames(3), Trace{});
            Hurt(7);
            firings += TakeOutput().size();
        }
        EXPECT_EQ(firings, limits.firings) << limits.timeoutMS << " ms, count " << limits.count;
        // A listener without limits would also answer the events of the next case.
        Scripts().StopScript(key);
    }
}

TEST_F(LScriptHldCmnTest, WaitEventKeepsTheFirstEventsValuesAndStillWaitsItsTime) {
    // The event's value lands in the tag's own parameter, in place of the 0 passed at the start.
    // The second event, 8, changes nothing, and the trace waits for the full 500 ms.
    Play({{"init", {Call("call", {Text("Listen"), 0})}},
          {"Listen", {Call("wait_event", {500, kHurt, "self"}), Call("trace", {"amount"})}, {"amount"}}});
    RunFrames(1);
    Hurt(7);
    Hurt(8);
    EXPECT_EQ(RunFrames(9), Trace{"5: 7"});
}

TEST_F(LScriptHldCmnTest, WaitEventTagJumpsOnTheEventOrAtTheTimeOut) {
    const auto waitThenJump = [](std::string_view tag) {
        return TagSource{
            "init", {Call("wait_event_tag", {500, kHurt, Text(tag), "self"}), Say("one more"), Say("never")}};
    };
    Play({waitThenJump("OnHurt"), m_onHurt});
    RunFrames(2);
    Hurt(7);
    Hurt(8);
    // The jump comes in the frame after the first event, and carries that event's value.
    EXPECT_EQ(RunFrames(8), Trace{"3: hurt 7"});

    Play({waitThenJump("Late"), {"Late", {Say("late")}}});
    // Played in frame 10, the wait runs out in 15. The tag still gets one step in that frame, and
    // then the jump replaces it.
    EXPECT_EQ(RunFrames(10), (Trace{"15: one more", "16: late"}));
}

TEST_F(LScriptHldCmnTest, AWaitedForScriptEndsWithItsCallerAndAStartedOneDoesNot) {
    // Quit has to be opened before wait_script, which holds init up. It exits in frame 2, long
    // before the 1000 ms are over, and only the bound child follows in 3.
    Play({{"init",
           {Call("start_script", {Text("child"), kAnyType, Text("free")}), Call("open_tag", {Text("Quit")}),
            Call("wait_script", {1000, Text("child"), kAnyType, Text("bound")}), Say("never")}},
          {"Quit", {Wait(100), Call("exit_script"), Say("never")}}});
    EXPECT_EQ(RunFrames(20), (Trace{"0: child free", "0: child bound", "3: gone"}));

    // Added to the registry here, since the script below calls it by name. The free child ends
    // although no script bears the name given.
    LInterface::ScriptHandlerMgr().Register("stop_script", Bind<&LScriptHldCmn::Handle_stop_script>(),
                                            LCSType::Void, LFuncAttr::none);
    EXPECT_EQ(PlayInit({Call("stop_script", {Text("any name"), kAnyType})}), Trace{"20: gone"});
}

TEST_F(LScriptHldCmnTest, WaitScriptWorksOnTheLazyAxisWhoseKeysAreNegative) {
    AddScript("guide",
              Tags({{"init", {Call("wait_script", {300, Text("child"), kAnyType, 1}), Say("after")}}}));
    // Started on the owner directly in order to choose the axis. The checks look at the endings
    // alone and leave the frame numbers open.
    m_owner->StartScript(LScriptType::SCRIPT_TYPE_SCENE_PREPARE, TimeAxis::LazyAxis, "guide");
    EXPECT_THAT(RunFrames(10),
                testing::IsSupersetOf({testing::EndsWith("child 1"), testing::EndsWith("after")}));
}

TEST_F(LScriptHldCmnTest, AScriptThatStartsItselfForEverEndsInAnError) {
    // The script being played is itself named "test", so each start leads to another. Only the
    // presence of an error is required, not its wording.
    Play({{"init", {Call("start_script", {Text("test"), kAnyType})}}});
    EXPECT_THAT(m_log.TakeErrors(), testing::Not(testing::IsEmpty()));
}

TEST_F(LScriptHldCmnTest, BadArgumentsEndTheTag) {
    const std::string notText = "LRV is not XDString type";
    // Each entry pairs a call with the errors it must log. Where an argument has the wrong type,
    // the failed conversion is logged first and the built-in's own complaint follows.
    ExpectFailures({
        {Call("wait"), {"Handle_wait Error! timeoutMS is null !", "$ERR：wait "}},
        {Call("call"), {"LScriptHldCmn.Handle_call but args is null"}},
        {Call("call", {Text("")}), {"LScriptHldCmn.Handle_call but lcoInfo is null"}},
        {Call("call", {Text("Missing")}), {"can not find tag Missing"}},
        {Call("next", {"null"}), {"LScriptHldCmn.Handle_next but args is null"}},
        {Call("next", {1}), {notText, "LScriptHldCmn.Handle_next but lcoInfo is null"}},
        {Call("open_tag", {1}), {notText, "LScriptHldCmn.Handle_open_tag but lcoInfo is null"}},
        {Call("close_tag", {1}), {notText, "LScriptHldCmn.Handle_close_tag but lcoInfo is null"}},
        {Call("reset_var", {1}), {notText, "$ERR：reset_var "}},
        {Call("start_script", {1, kAnyType}), {notText, "Handle_start_script param type error, scriptName:"}},
        {Call("wait_script", {100, Text("child")}),
         {"TryGetArg error,index is out of range", "LScriptHldCmn.Handle_wait_script param type error"}},
        {Call("wait_script", {100, Text("missing"), kAnyType}),
         {"GetCfgScript failed", "StartScript failed", "wait_script failed:missing",
          "Script Exe Result ERROR"}},
        {Call("wait_event", {100, kHurt, "null"}), {"Handle_wait_event param type error,trigger not found"}},
        {Call("reg_event", {0, kHurt, Text("A"), 5}),
         {"Handle_reg_event param type error,trigger not found"}},
        {Call("wait_event_tag", {0, kHurt, Text("A"), Text("boss")}), {"triggerName:bossscriptName:test"}},
    });

    // An unknown event name is logged as well, but unlike the failures above it lets the tag go
    // on.
    EXPECT_EQ(PlayInit({Call("reg_event", {0, Text("NO_SUCH"), Text("A"), "self"}), Say("on")}),
              Trace{"0: on"});
    ExpectErrors({"event name not exist NO_SUCH", "params error,eventId:"});
}

}  // namespace
}  // namespace Zorlo::Testing
