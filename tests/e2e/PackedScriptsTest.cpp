// Scripts all the way: from their JSON, through zorlo-pack and the script file, to a battle's frames.
#include "battle/flow/holders/RootHolder.h"
#include "engine/base/Files.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "script/ILScriptMgr.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"
#include "support/Battles.h"
#include "support/ClientFixture.h"
#include "support/RunProgram.h"
#include "support/ScriptJson.h"

namespace Zorlo {
namespace {

using namespace Testing;
using namespace testing;

// Builds the stage script for the frame-by-frame test. With a frame of 100 ms, the 250 ms wait
// reaches frame 3 and the loop then runs within that frame: 1 is added, 2 is skipped, 3 is added
// and 4 breaks, so total is 4 and the else branch follows. The wait of 100 leads to frame 4, the
// 400 ms of wait_script to frame 8, and the wait of 200 to frame 10.
std::string StageSource() {
    const Body init = {
        Call("Note", {Text("init")}),
        Call("reg_event", {0, Text("EVENT_UNIT_DEAD"), Text("Fallen"), "self"}),
        Call("wait", {250}),
        Set("total", 0),
        Set("list", Call("tab_create", {1, 2, 3, 4, 5})),
        For("n", "list",
            {If(Is("n", "==", 2), {Call("continue")}), If(Is("n", ">=", 4), {Call("break")}),
             Set("total", Call("add", {"total", "n"})), Call("Note", {Text("item"), "n"})}),
        If(Is("total", "!=", 4), {Call("Note", {Text("wrong branch")})},
           {Call("wait", {100}), Call("Note", {Text("right branch")})}),
        Call("wait_script", {400, Text("child"), 1, Text("child got"), "total"}),
        Call("Note", {Text("back")}),
        Call("wait", {200}),
        Call("next", {Text("Fail")}),
    };
    // Index -1 makes tab_del_index fail, so the Note behind it must leave no line in the trace.
    // The destroy tag still runs afterwards and still reads total, as "11 destroy 4" shows.
    return Tags({{"init", init},
                 {"Fallen", {Call("Note", {Text("fallen"), "who"})}, {"who"}},
                 {"Fail", {Call("tab_del_index", {"list", -1}), Call("Note", {Text("past the error")})}},
                 {"destroy", {Call("Note", {Text("destroy"), "total"}), Call("return")}}});
}

// The last two arguments of wait_script arrive here as text and amount, which gives "4 child got
// 4".
std::string ChildSource() {
    // The closing wait of 0 does not end the child when it wakes in frame 6; its destroy tag
    // follows only in frame 9.
    const Body init = {Call("Note", {"text", "amount"}), Call("wait", {200}),
                       Call("Note", {Text("child woke")}), Call("wait", {0})};
    return Tags({{"init", init, {"text", "amount"}},
                 {"destroy", {Call("Note", {Text("child destroy")}), Call("return")}}});
}

/// A battle with one object, which runs a script.
struct Stage {
    Stage() : root(LInterface::CreateHolder(StartRecord(BattleMode::AttackLand))) {}
    // The members still exist while DoEnd runs, so a script that ends only here can still write
    // endFrame through its callback.
    ~Stage() { root->DoEnd(); }

    // Starts the script on owner. The end callback captures this, so the Stage must stay in place
    // while the script runs.
    void Start(std::string_view script) {
        const auto noteEnd = [this] { endFrame = root->NowBigFrame(); };
        ASSERT_TRUE(
            owner->StartScript(LScriptType::SCRIPT_TYPE_SCENE_CTRL, TimeAxis::StrictAxis, script, noteEnd)
                .started);
    }

    // Takes an absolute frame, not a count: at frame 2, RunUntil(10) runs 8 frames.
    void RunUntil(int32_t frame) { TracedBattleTest::RunLogicFrames(*root, frame - root->NowBigFrame()); }

    // The handlers run inside this call, in the current frame; no further frame has to be run to
    // see their effect.
    void Raise(LEventIdEnum event, LRVSpan arguments = {}) {
        root->LogicHolder().EventMgr().OnEvent_AndClearArgsAtOnce(event, owner.get(), arguments);
    }

    // Must stay declared before owner, whose initializer uses root.
    std::shared_ptr<RootHolder> root;
    std::shared_ptr<LScriptObject> owner = std::make_shared<LScriptObject>(root->LogicHolder());
    // Empty until the script's end callback has run.
    std::optional<int32_t> endFrame;
};

class PackedScriptsTest : public FrameworkTest {
protected:
    void PackAndLoad() {
        const TempFolder sources;
        sources.Write("content.json",
                      R"({"version": "1.00001.0.0.0.now", "hotBuiltins": ["Other", "Note"]})");
        for (const char* folder : {"art", "stages", "tables/config", "tables/languages"})
            sources.Write(std::string(folder) + "/.empty", "");
        sources.Write("scripts/stage.json", StageSource());
        sources.Write("scripts/child.json", ChildSource());
        ASSERT_THAT(RunProgram("zorlo-pack", {sources.Path(), m_packaged / "out"}), FieldsAre(0, _, _));

        // Scripts reach hot built-ins by the place that content.json lists them in, so the same
        // order is kept here: Other is only reserved, which leaves Note the second place.
        LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
        builtins.Init();
        builtins.ReserveHotFunc("Other");
        builtins.RegisterHotFunc("Note", Bind<&PackedScriptsTest::Note>(*this), LCSType::Void,
                                 LFuncAttr::none);
        ByteArrayReadOnly file(Files::Read(m_packaged / "out/jsonbin.bytes"));
        LInterface::ScriptTable().SetScripts(ScriptFile::Read(file));
    }

    /// The frame, a text, and perhaps a number or another text.
    void Note(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t,
              const LROArray& args) {
        std::string line = std::to_string(script.holder().Root().NowBigFrame());
        for (const LRObj& value : args.ToArray())
            line += " " + (value.IsValueType() ? std::to_string(value.GetInt()) : value.GetString().value());
        m_trace.push_back(line);
        rc.Finish();
    }

    Trace m_trace;
};

TEST_F(PackedScriptsTest, AScriptRunsFrameByFrameAndGivesBackEverySlot) {
    ASSERT_NO_FATAL_FAILURE(PackAndLoad());
    Stage stage;
    const LRVRun bystander{"a value that has to keep its slot"};

    stage.Start("stage");
    stage.RunUntil(2);
    stage.Raise(LEventIdEnum::EVENT_UNIT_DEAD, LRVRun{"scout"});
    stage.RunUntil(10);
    // No error yet: `next` is reached in frame 10, but the failing tag runs in frame 11.
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
    stage.RunUntil(13);
    // The script ended in frame 11, so its handler must no longer answer and the trace gets no
    // second "fallen" line.
    stage.Raise(LEventIdEnum::EVENT_UNIT_DEAD, LRVRun{"too late"});

    EXPECT_THAT(m_trace,
                ElementsAre("0 init", "2 fallen scout",
                            "3 item 1",  // 250 ms round up to three frames.
                            "3 item 3", "4 right branch", "4 child got 4", "6 child woke",
                            "8 back",           // 400 ms after the call.
                            "9 child destroy",  // It joined the scripts' loop in frame 5, and aged from 6 on.
                            "11 destroy 4"));   // `next` in frame 10; the tag fails, and was the last.
    EXPECT_EQ(stage.endFrame, 11);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(AllOf(HasSubstr("$ERR：tab_del_index XDTable RemoveAt error"),
                                                      HasSubstr("scriptName:stage tagName:Fail"))));
    // The stage is still alive here, so the slots must have come back through the scripts' end and
    // the events, not through the battle's teardown.
    EXPECT_EQ(LRVHeap::share().Count(), bystander.Length());
}

using SampleScriptsTest = ClientTest;

TEST_F(SampleScriptsTest, TheStageScriptEndsWithItsLastPhaseOrWithTheBattle) {
    BootAndLogIn();

    // A countdown of 30 frames, and phases of 100, 200 and 300; each `next` takes a frame, as does the end.
    Stage whole;
    whole.Start("scenectrl_plains");
    // Runs well past the expected end at 634, so that endFrame shows the script's own end.
    whole.RunUntil(700);
    EXPECT_EQ(whole.endFrame, 30 + 600 + 3 + 1);

    Stage cutShort;
    cutShort.Start("scenectrl_plains");
    // Frame 15 lies within the countdown of 30, before the first phase.
    cutShort.RunUntil(15);
    cutShort.Raise(LEventIdEnum::EVENT_BATTLE_END);
    EXPECT_EQ(cutShort.endFrame, 15);
}

}  // namespace
}  // namespace Zorlo
