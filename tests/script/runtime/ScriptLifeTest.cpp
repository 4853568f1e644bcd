/*
 * Plays small scripts built from named tags and checks how they start, queue further tags, listen
 * for events, time out and end. The helpers build the calls, the fixture starts the script and
 * steps the frames, and the tests then compare the traces, the count of end callbacks and the
 * logged errors. A trace line begins with the frame it was printed in: 0 is before the first
 * frame, and a frame lasts 100 ms. Taking the output empties it, so the order of checks matters.
 * Tests that end a battle or drop the owner need a new battle and a new owner before they play
 * again.
 */
#include "battle/flow/field/LBattleServerMgr.h"
#include "script/XScriptTable.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LScriptExecRc;
using enum LScriptType;

Json Say(std::string_view text) { return Call("trace", {Text(text)}); }
// A wait of 0 does not end by itself in these tests, so a tag that reaches one keeps its script
// alive until something stops it. Other waits end in the first frame at or after their time: 200
// ms from frame 2 is over in frame 4.
Json Wait(int ms) { return Call("wait", {ms}); }
Json ToTag(std::string_view builtin, std::string_view tag) { return Call(builtin, {Text(tag)}); }
Json Listen(std::string_view tag, int timeoutMS = 0) {
    return Call("reg_event", {timeoutMS, Text("EVENT_UNIT_DEAD"), Text(tag), "self"});
}
// The closing return gives the tag a result. Where a test has exit_script cut a destroy tag short
// before one, a "null" error is logged instead.
const TagSource kLastWords{"destroy", {Say("destroy"), Call("return")}};

class ScriptLife : public ScriptTest {
protected:
    // Gives back the key even if the script has already ended inside the start call, so a key
    // alone does not prove that a script is running. With a timeoutMS of 0 the script has no time
    // limit. Calling this again registers the new tags under the same name.
    int32_t StartWithCallback(const std::vector<TagSource>& tags, int32_t timeoutMS = 0,
                              TimeAxis axis = TimeAxis::StrictAxis) {
        AddScript("test", Tags(tags));
        return m_owner
            ->StartScript(
                SCRIPT_TYPE_NONE, axis, "test", [this] { ++m_endings; }, {}, timeoutMS)
            .key;
    }

    // Fires the event on m_owner, the object that "self" stands for in Listen. Listeners run at
    // once inside this call and not in the next frame.
    void Raise() { m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_UNIT_DEAD, m_owner.get()); }

    int m_endings = 0;
};

TEST_F(ScriptLife, AScriptThatEndsWithinItsStartCallsBackButHasNoLastWords) {
    // The init tag has no wait, so it is over before StartScript returns. The callback has run by
    // then and the key no longer finds a script, yet the destroy tag leaves no trace.
    EXPECT_EQ(StartWithCallback({{"init", {Say("init")}}, kLastWords}), 2'000'001);
    EXPECT_EQ(TakeOutput(), Trace{"0: init"});
    EXPECT_EQ(m_endings, 1);
    EXPECT_EQ(Scripts().GetScript(2'000'001), nullptr);
}

TEST_F(ScriptLife, AQueuedTagStartsInThePassAfterItsScriptHasJoined) {
    StartWithCallback({{"init", {ToTag("next", "main"), Say("never")}},
                       {"main", {Say("main"), Wait(200), ToTag("next", "last")}},
                       {"last", {Say("last")}},
                       kLastWords});
    // "next" ends init, so "never" is not printed. The script joins in frame 1 and main starts in
    // frame 2. Its wait ends in frame 4, where it queues "last", which runs a pass later in frame
    // 5. No tag is left then, so destroy follows in the same frame.
    EXPECT_EQ(RunFrames(9), (Trace{"2: main", "5: last", "5: destroy"}));
    EXPECT_EQ(m_endings, 1);
}

TEST_F(ScriptLife, ATagThatTheLastOneQueuesWaitsAPassButOneFromAnEarlierTagDoesNot) {
    Play({{"init", {ToTag("open_tag", "a"), ToTag("open_tag", "closed"), ToTag("open_tag", "b")}},
          {"a", {Say("a"), ToTag("close_tag", "closed"), ToTag("next", "c")}},
          {"closed", {Say("never")}},
          {"b", {Say("b")}},
          {"c", {Say("c"), ToTag("next", "c")}}});
    // In frame 2 the queue holds a, closed and b. Tag a closes "closed" before its turn and puts c
    // behind b, so the pass still reaches c. From then on c is the last tag when it queues itself,
    // and so it runs once a frame.
    EXPECT_EQ(RunFrames(4), (Trace{"2: a", "2: b", "2: c", "3: c", "4: c"}));
}

TEST_F(ScriptLife, ATimeOutEndsItWithItsTagsEventsAndChildren) {
    AddScript("child", Tags({{"init", {Wait(0)}}, {"destroy", {Say("child ends"), Call("return")}}}));
    StartWithCallback({{"init", {Listen("heard"), Call("wait_script", {5000, Text("child"), 1})}},
                       {"heard", {Say("heard")}},
                       kLastWords},
                      300);
    // Proves that the listener works before the time-out. The same call after the nine frames must
    // print nothing, because the listener has gone with its script.
    Raise();
    // The 300 ms count from the joining in frame 1, which gives frame 4. The parent's last words
    // come before the child's, although the 5000 ms of wait_script are far from over.
    EXPECT_EQ(RunFrames(9), (Trace{"0: heard", "4: destroy", "4: child ends"}));
    Raise();
    EXPECT_EQ(TakeOutput(), Trace{});
}

TEST_F(ScriptLife, ANewListenerReplacesTheOldUnlessThatHasBeenForgotten) {
    Play({{"init", {Listen("a"), Listen("b", 100), Wait(300), Listen("c"), Wait(0)}},
          {"a", {Say("a")}},
          {"b", {Say("b")}},
          {"c", {Say("c")}}});
    RunFrames(3);
    Raise();
    Raise();
    // Tag a stays silent because b took its place. The 100 ms of b are over when c registers in
    // frame 3, so c does not replace it: b is still heard once over the two raises, and c is heard
    // both times.
    EXPECT_EQ(TakeOutput(), (Trace{"3: c", "3: b", "3: c"}));
}

TEST_F(ScriptLife, ACalledTagGivesItsValueOrIsCutShortAfterItsWait) {
    const int32_t key = Play({{"init", {Wait(0)}},
                              {"double", {Call("return", {Call("add", {"n", "n"})})}, {"n"}},
                              {"silent", {}},
                              {"slow", {Wait(100), Say("one more"), Say("never")}}});
    LRObj value;
    // The argument 21 becomes n, and add(n, n) returns 42 within the call, with no frame needed.
    EXPECT_TRUE(Scripts().TryCallTaskTag(key, "double", LRVRun{21}, value));
    EXPECT_EQ(value.GetInt(), 42);
    // A tag that does not exist is refused without an error, and the 42 from the call before is
    // overwritten with null, so no old result is left in value.
    EXPECT_FALSE(Scripts().TryCallTaskTag(key, "absent", LRVRun{"a text"}, value));
    EXPECT_TRUE(value.IsSame(LRObj::kNull));
    ExpectErrors({});

    // A tag that runs to its end without a return still counts as called, but the missing value is
    // logged. Starting "double" without its parameter n, in contrast, makes the call fail.
    EXPECT_TRUE(Scripts().TryCallTaskTag(key, "silent", {}, value));
    ExpectErrors({"null 3000003 script:test"});
    EXPECT_FALSE(Scripts().TryCallTaskTag(key, "double", {}, value));
    ExpectErrors({"need count:1, input params count:0, test,tag:double\ntest id[1] key[2000001] ",
                  "lco start failed, UpdateVarForEvent error,m_scriptTag:double",
                  "tag is not return value! test,tag:double"});
    // The caller cannot wait, so a tag that does is reported as having no value. Its task lives on
    // until the wait ends in frame 1, runs one more statement there and is then dropped before
    // "never".
    EXPECT_FALSE(Scripts().TryCallTaskTag(key, "slow", {}, value));
    ExpectErrors({"tag is not return value! test,tag:slow"});
    EXPECT_EQ(RunFrames(3), Trace{"1: one more"});
}

TEST_F(ScriptLife, OthersReachItsVariablesAndTagsByName) {
    const int32_t key =
        Play({{"init", {Set("mine", 1), Wait(0)}}, {"show", {Wait(100), Call("trace", {"mine"})}}});
    const std::shared_ptr<ILScript> script = Scripts().GetScript(key);
    EXPECT_EQ(script->GetScriptVar("__battlefield")->GetObject(), Shared(m_holder.BattleServerMgr()));
    EXPECT_TRUE(Scripts().UpdateScriptVar(key, "mine", 2));
    // Updating a name that the script does not have yet creates the variable. A key that belongs
    // to no script gives false instead.
    EXPECT_TRUE(Scripts().UpdateScriptVar(key, "theirs", 3));
    EXPECT_EQ(Scripts().GetScriptVar(key, "theirs")->GetInt(), 3);
    EXPECT_FALSE(Scripts().UpdateScriptVar(-key, "mine", 4));

    Scripts().TryStartTaskTag(key, "show", {});
    // The stop names an object that does not own the script, so it has no effect: the tag stays
    // listed and prints in frame 1. It prints 2, the value set from outside, and not the 1 that
    // init assigned. The same stop with m_owner removes the tag.
    Scripts().TryStopTaskTag(NewOwner().get(), key, "show");
    EXPECT_TRUE(script->ContainTagLco("show"));
    EXPECT_EQ(RunFrames(1), Trace{"1: 2"});
    Scripts().TryStartTaskTag(key, "show", {});
    Scripts().TryStopTaskTag(m_owner.get(), key, "show");
    EXPECT_FALSE(script->ContainTagLco("show"));
    EXPECT_EQ(RunFrames(2), Trace{});

    Scripts().StopScript(key);
    // The local shared_ptr keeps the stopped script's object alive. It can still be asked, but it
    // describes itself as a null script, refuses to start tags and has no variables.
    EXPECT_EQ(script->GetScriptDesc(), "null script!!<0|2000001>");
    EXPECT_EQ(script->StartTaskTag("show", LRVSpan(), true), EXECUTE_RESULT_EXIT);
    EXPECT_FALSE(script->GetScriptVar("mine"));
    ExpectErrors({"null mine script:null script!!"});
}

TEST_F(ScriptLife, AFailedStartGivesKeyZeroAndItsArgumentsBack) {
    AddScript("no_init", Tags({{"main", {}}}));
    AddScript("trigger", Tags({{"init", {Call("trace", {"__trigger_id", "__step_num"})}, {"id", "step"}}}));
    const auto start = [&](const std::shared_ptr<LScriptObject>& owner, const char* name, LScriptType type) {
        LRV text = LRV::CreateStringRO_Dangerous("argument");
        // Starts as BREAK, and the first three failures below still show that value afterwards.
        // The missing init tag is found later, when the script is started, and gives ERR.
        LScriptExecRc rc = EXECUTE_RESULT_BREAK;
        EXPECT_EQ(
            Scripts().StartScript(owner, type, TimeAxis::LazyAxis, name, nullptr, std::span(&text, 1), 0, rc),
            0);
        return rc;
    };

    EXPECT_EQ(start(nullptr, "trigger", SCRIPT_TYPE_AI), EXECUTE_RESULT_BREAK);
    ExpectErrors({"LScriptMgr:StartScript failed, obj is null, scriptName:trigger"});
    EXPECT_EQ(start(m_owner, "absent", SCRIPT_TYPE_AI), EXECUTE_RESULT_BREAK);
    ExpectErrors({"XScriptTable:GetCfgScript failed",
                  "LScriptMgr:StartScript failed, scriptName is not in config, scriptName:absent"});
    // One argument is too few for a trigger script, so it fails in Prepare before init runs. With
    // 7 and 3, as at the end of this test, __trigger_id reads 7 and __step_num reads 3.
    EXPECT_EQ(start(m_owner, "trigger", SCRIPT_TYPE_TRIGGER), EXECUTE_RESULT_BREAK);
    ExpectErrors({"a trigger needs its id and its step", "LScriptMgr:StartScript Prepare failed:trigger"});
    EXPECT_EQ(start(m_owner, "no_init", SCRIPT_TYPE_AI), EXECUTE_RESULT_ERR);
    ExpectErrors({"init tag not exists", "LScriptMgr:StartScript start failed:no_init"});

    Start("trigger", LRVRun{7, 3}, SCRIPT_TYPE_TRIGGER);
    EXPECT_EQ(TakeOutput(), Trace{"0: 7 3"});
}

TEST_F(ScriptLife, AScriptMayEndItselfItsOwnerOrTheBattleInTheMiddleOfALoop) {
    std::weak_ptr<ILScript> script;
    Define("watch", [&](const BuiltinCall& call) { script = call.script.weak_from_this(); });
    Define("drop_owner", [this](const BuiltinCall& call) {
        // The fixture gives up its pointer in this statement while the script is still running.
        // The next line reads call.owner, so the run itself has to keep the object alive until it
        // is over.
        std::exchange(m_owner, nullptr)->Destroy();
        EXPECT_TRUE(call.owner.IsDeath());
    });
    Define("end_battle", [this](const BuiltinCall&) { m_root.DoEnd(); });

    for (const char* ending : {"exit_script", "drop_owner", "end_battle"}) {
        for (const bool isInFrame : {false, true}) {
            SCOPED_TRACE(std::string(ending) + (isInFrame ? " in a frame" : " at the start"));
            // A new battle starts counting keys afresh, so each of the six rounds plays the script
            // with key 2'000'001 that the lookup below expects to be gone.
            m_root.DoBegin();
            m_owner = NewOwner();
            const std::weak_ptr<LScriptObject> owner = m_owner;
            Play({{"init",
                   {Call("watch"), Set("xs", Call("tab_create", {"self", "self"})),
                    isInFrame ? Wait(100) : Set("x", 0),
                    For("x", "xs", {Call(ending, {Text("takes a slot")}), Set("y", 1), Call("continue")}),
                    Wait(0)}}});
            RunFrames(isInFrame ? 2 : 0);
            // Drops the fixture's own reference. The two weak pointers can only expire if the
            // ended script has left no other reference to itself or its owner.
            m_owner = nullptr;
            EXPECT_EQ(Scripts().GetScript(2'000'001), nullptr);
            EXPECT_TRUE(script.expired());
            EXPECT_TRUE(owner.expired());
            ExpectErrors({});
        }
    }
}

TEST_F(ScriptLife, TheDestroyTagRunsOnceEvenIfItExitsOrThrows) {
    // StopScript runs destroy at once, in frame 0. Its exit_script must not run the tag a second
    // time.
    Scripts().StopScript(StartWithCallback(
        {{"init", {Wait(0)}}, {"destroy", {Say("exits"), Call("exit_script"), Say("never")}}}));
    ExpectErrors({"null 3000002 script:test"});
    // Clearing the table while the loop walks it makes destroy throw. That is logged as one error,
    // does not leave StopScript, and the end callback is still made.
    Scripts().StopScript(StartWithCallback({{"init", {Wait(0)}},
                                            {"destroy",
                                             {Say("throws"), Set("xs", Call("tab_create", {1})),
                                              For("x", "xs", {Call("tab_clear", {"xs"})})}}}));
    EXPECT_THAT(m_log.TakeErrors(), testing::SizeIs(1));
    EXPECT_EQ(RunFrames(2), (Trace{"0: exits", "0: throws"}));
    EXPECT_EQ(m_endings, 2);
}

TEST_F(ScriptLife, TheBattlesEndReleasesWhatHasJoinedAndDropsTheRest) {
    const std::vector<TagSource> tags{{"init", {Wait(0)}}, kLastWords};
    StartWithCallback(tags);
    StartWithCallback(tags, 0, TimeAxis::LazyAxis);
    RunFrames(1);
    // This one holds itself, as a callback of the hot-update layer may.
    Define("hold", [](const BuiltinCall& call) {
        // The wait belongs to the script and its condition holds a shared pointer to that script,
        // a ring that reference counting cannot free. Only dropping the wait breaks it.
        call.rc.Wait(LScriptEnumerator([held = call.script.shared_from_this()] { return false; }));
    });
    const std::weak_ptr<ILScript> pending =
        Scripts().GetScript(StartWithCallback({{"init", {Call("hold")}}, kLastWords}));

    m_holder.BattleServerMgr().LScriptObject::Destroy();
    m_root.DoEnd();
    // These are the last words of the two scripts that joined in frame 1. The pending one was
    // started after that frame and ends without any.
    EXPECT_THAT(TakeOutput(), testing::SizeIs(2));
    EXPECT_EQ(m_endings, 1) << "Without a battlefield only the lazy script calls back.";
    EXPECT_TRUE(pending.expired());
}

// A tag's task keeps its script alive while the script lists the tag, so the task's end or stop has to undo
// that, even while a handle from outside keeps the tag; the tag then reads as ended and without a script.
TEST_F(ScriptLife, ATagLetsGoOfItsScriptOnceItsTaskIsOverAndAHandleOfItReadsAsEnded) {
    std::vector<std::shared_ptr<ILScriptLco>> handles;
    Define("keep", [&](const BuiltinCall& call) { handles.push_back(call.lco.shared_from_this()); });
    const std::vector<TagSource> tags{{"init", {Call("keep"), Wait(0)}},
                                      {"slow", {Call("keep"), Wait(200), Say("never")}}};
    const auto expectEnded = [&] {
        // The exchange empties the list for the next round and releases the handles when the loop
        // is done.
        for (const std::shared_ptr<ILScriptLco>& handle : std::exchange(handles, {})) {
            EXPECT_EQ(handle->GetState(), LScriptTaskState::WAIT_FOR_ENDED);
            EXPECT_THROW(handle->script(), NullError);
        }
    };

    std::weak_ptr<ILScript> script = Scripts().GetScript(Play(tags));
    Scripts().StopScript(script.lock()->GetScriptKey());
    RunFrames(1);
    EXPECT_TRUE(script.expired()) << "stopped";
    expectEnded();

    script = Scripts().GetScript(Play(tags));
    m_root.DoEnd();
    EXPECT_TRUE(script.expired()) << "at the battle's end";
    expectEnded();

    m_root.DoBegin();
    m_owner = NewOwner();
    const int32_t key = Play(tags);
    script = Scripts().GetScript(key);
    LRObj value;
    EXPECT_FALSE(Scripts().TryCallTaskTag(key, "slow", {}, value));
    ExpectErrors({"tag is not return value! test,tag:slow"});
    Scripts().StopScript(key);
    RunFrames(1);
    // The stop ends init's task, but "slow" was called directly and its 200 ms wait still holds
    // the script after one frame. The second frame ends the wait and frees the script without
    // reaching "never".
    EXPECT_FALSE(script.expired()) << "held by the called tag's wait";
    EXPECT_EQ(RunFrames(1), Trace{});
    EXPECT_TRUE(script.expired());
    expectEnded();
}

TEST_F(ScriptLife, ABattleInheritsNoScriptAndNoStopFromTheLast) {
    const std::vector<TagSource> tags{{"init", {ToTag("next", "main")}}, {"main", {Say("main")}}};
    const int32_t key = Play(tags);
    m_root.DoBegin();
    // The key names a script of the battle before. The next Play gets the same key, and its single
    // "main" shows that neither the old script nor this stop carried over.
    Scripts().StopScript(key);
    EXPECT_EQ(Play(tags), key);
    EXPECT_EQ(RunFrames(3), Trace{"2: main"});
}

// A battle that begins while scripts of the last one are still there drops them and says so; a holder
// without a view does so for both axes.
TEST_F(ScriptLife, ABattleThatBeginsOnLeftoverScriptsDropsThemAndSaysSo) {
    const std::vector<TagSource> tags{{"init", {Wait(0)}}};
    const int32_t strict = StartWithCallback(tags);
    const int32_t lazy = StartWithCallback(tags, 0, TimeAxis::LazyAxis);
    RunFrames(1);
    ASSERT_TRUE(Scripts().GetScript(strict) && Scripts().GetScript(lazy));
    // Called on the script manager itself and not through m_root. The second call logs nothing,
    // since the first has emptied both axes.
    Scripts().DoBegin();
    EXPECT_FALSE(Scripts().GetScript(strict));
    EXPECT_FALSE(Scripts().GetScript(lazy));
    ExpectErrors({"BattleScirptMgr not empty!", "Local ScirptMgr not empty!"});
    Scripts().DoBegin();
    ExpectErrors({});
}

TEST_F(ScriptLife, ARunningScriptKeepsItsTreeAcrossAReload) {
    Play({{"init", {Set("n", 5), Wait(100), ToTag("next", "main")}}, {"main", {Call("trace", {"n"})}}});
    // Empties the script table while init waits. The tag main, not yet started, is still found in
    // the tree that the running script holds, and so is n.
    LInterface::ScriptTable().SetScripts({});
    EXPECT_EQ(RunFrames(3), Trace{"2: 5"});
}

}  // namespace
}  // namespace Zorlo::Testing
