/*
 * Runs a hand-written compiled script through the battle's script manager and checks its output,
 * its errors and how long its parts live. Starting a script makes an object from the factory
 * registered for its name; ExecTag turns a tag name into a coroutine, and one that waits goes on
 * in later logic frames as a task of the task manager. The tests run frames, read the trace, and
 * look up scripts, tags and tasks by key. The switch to compiled scripts must be set before a
 * holder is made.
 */
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/targets/LSelector.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/compiled/LCSLco.h"
#include "script/compiled/LCSMgr.h"
#include "script/runtime/ScriptLimits.h"
#include "script/values/LRVHeap.h"
#include "script/values/LRVRun.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LScriptExecRc;

/// The sample's countdown, with the test's `trace` for its `print`, and two tags more.
const std::vector<TagSource> kCountdown = {
    {"init", {Call("next", {Text("Tick")})}, {"count"}},
    {"Tick",
     {Call("trace", {"count"}), Set("count", Call("sub", {"count", 1})),
      If(Is("count", ">", 0), {Call("wait", {900}), Call("next", {Text("Tick")})})}},
    {"Once", {Call("trace", {Text("once")}), Call("wait", {100}), Call("trace", {Text("once more")})}},
    {"Deeper", {Call("open_tag", {Text("Deeper")})}},
    {"Quit", {Call("exit_script"), Call("trace", {Text("never")})}},
    {"destroy", {Call("trace", {Text("destroy")}), Call("return")}},
    {"Linger", {Call("wait", {100})}},
};

/// The countdown written by hand as the exporter would write it: its tags call the real built-ins.
class CS_countdown final : public LCSBase {
public:
    CS_countdown(LHolder& holder, TimeAxis timeAxis) : LCSBase(holder, timeAxis) {}

    // Picks the coroutine for a tag name and hands it the shared pointers it needs. A name that
    // the class does not know gives a null Task.
    Task ExecTag(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc, std::string tagName,
                 LCSArgs tagArgs) override {
        lastLco = lco;
        // Noted before the dispatch moves lco away, and kept by name because a later tag, such as
        // destroy, overwrites lastLco.
        lcoKeys[tagName] = lco->GetLcoKey();
        if (tagName == "init")
            return Init(std::move(lco), std::move(rc), std::move(tagArgs));
        if (tagName == "Tick")
            return Tick(std::move(lco), std::move(rc));
        if (tagName == "Once")
            return Once(std::move(lco), std::move(rc));
        if (tagName == "Deeper")
            return Deeper();
        if (tagName == "Quit")
            return Quit(std::move(lco), std::move(rc));
        if (tagName == "destroy")
            return Destroy(std::move(lco), std::move(rc));
        if (tagName == "Linger")
            return Linger(std::move(lco), std::move(rc));
        return nullptr;
    }

    std::optional<LRObj> GetScriptVar(std::string_view varKey) const override {
        return varKey == "count" ? std::optional<LRObj>(m_count) : std::nullopt;
    }
    void SetVariable(std::string_view vardef, LRObj varVal) override {
        if (vardef == "count")
            m_count = varVal.GetInt();
    }

    // Weak, so that the script does not prolong the life of the tag that the tests watch.
    std::weak_ptr<LCSLco> lastLco;
    /// Set by the end of "Linger", which comes after its script has been released.
    std::shared_ptr<bool> lingered = std::make_shared<bool>(false);
    std::map<std::string, int32_t> lcoKeys;  ///< Of the latest start of each tag.
    // Counts the runs of Deeper that got as far as their body, so a refused start is not in it.
    int32_t depth = 0;

private:
    // Calls a built-in as the interpreter's scripts know it, looked up by name, with this script,
    // its owner and the running tag. The result is reset first, so that the IsRunning check after
    // a wait does not see what an earlier call left behind.
    void Builtin(std::string_view name, LCSLco& lco, LScriptExecResult& rc, LRVSpan args) {
        const LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
        const LScriptHandlerDef* builtin = builtins.GetFunction(builtins.GetFunctionId(name));
        rc.Reset();
        builtin->m_handleFunc(*this, self().get(), &lco, rc, args.Length(), args);
    }

    Task Init(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc, LCSArgs args) {
        // The start argument is the count; at() throws if a script is started without one.
        m_count = ChangeType<int32_t>(args.at(0));
        Builtin("next", *lco, *rc, LRVRun{"Tick"});
        // Nothing in the body suspends, so this statement is what makes the function a coroutine
        // that returns a Task.
        co_return;
    }

    // Keeps the order of the interpreted tag: trace, count down, wait, start again. Both pointers
    // are taken by value because the coroutine's frame then owns them across the wait; references
    // could dangle once the caller has returned.
    Task Tick(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc) {
        Builtin("trace", *lco, *rc, LRVRun{m_count});
        --m_count;
        if (m_count > 0) {
            Builtin("wait", *lco, *rc, LRVRun{900});
            // A wait that is already over leaves nothing to await, so the tag then goes straight
            // on.
            if (rc->IsRunning())
                co_yield Await(*rc->m_itr);
            Builtin("next", *lco, *rc, LRVRun{"Tick"});
        }
    }

    Task Once(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc) {
        Builtin("trace", *lco, *rc, LRVRun{"once"});
        Builtin("wait", *lco, *rc, LRVRun{100});
        if (rc->IsRunning())
            co_yield Await(*rc->m_itr);
        Builtin("trace", *lco, *rc, LRVRun{"once more"});
    }

    /// Starts itself at once, for good.
    Task Deeper() {
        // Counted before the nested start, which runs the next level's body before it returns. The
        // levels therefore pile up on the native stack until a start is refused.
        ++depth;
        StartTaskTag("Deeper", LRVRun{}, true);
        co_return;
    }

    /// Its script ends under it, as by a built-in that ends the owner's scripts, and it waits on.
    Task Quit(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc) {
        holder().ScriptMgr().StopScript(GetScriptKey());
        Builtin("wait", *lco, *rc, LRVRun{100});
        if (rc->IsRunning())
            co_yield Await(*rc->m_itr);
        Builtin("trace", *lco, *rc, LRVRun{"never"});
    }

    /// Its wait outlasts its script's release; then it touches a member of its own.
    Task Linger(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc) {
        Builtin("wait", *lco, *rc, LRVRun{100});
        if (rc->IsRunning())
            co_yield Await(*rc->m_itr);
        *lingered = true;
    }

    // Sets no return value, which is why calling destroy logs the "tag is not return value" error
    // that many expectations here name.
    Task Destroy(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc) {
        Builtin("trace", *lco, *rc, LRVRun{"destroy"});
        co_return;
    }

    int32_t m_count = 0;
};

/// Before the holder, which reads the switch as it is made.
struct CompileMode {
    CompileMode() { LInterface::SetScriptRunning(LScriptRunningType::Compile); }
};

// Base classes are built before members, so CompileMode as a base sets the switch before m_root
// creates its holder. As a member declared after m_root it would come too late.
class CompiledScript : public TracedBattleTest, private CompileMode, protected ScriptTools {
protected:
    CompiledScript()
        : ScriptTools(m_log),
          m_root(*LInterface::CreateHolder(StartRecord(BattleMode::AttackLand))),
          m_holder(m_root.LogicHolder()),
          m_owner(std::make_shared<TestOwner>(m_holder, 1)) {
        // Both steps are needed: the script's name has to be in the config, and its class has to
        // be registered under the name derived from it.
        AddScript("countdown", Tags(kCountdown));
        LCSRegistry::Register(LCSRegistry::ClassNameOf("countdown"), LCSRegistry::FactoryOf<CS_countdown>());
    }
    ~CompiledScript() override {
        // Checked while the battle still stands, so values left in the pool by a test show up
        // here.
        EXPECT_EQ(LRVHeap::share().Count(), 0) << "Slots of the value pool are still taken.";
        // The scripts that are left give up their "destroy" tags.
        m_root.DoEnd();
        // Read after DoEnd, since ending the battle adds errors of its own. An error other than
        // the one for destroy fails the test.
        for (const std::string& error : m_log.TakeErrors())
            EXPECT_THAT(error, testing::HasSubstr("tag is not return value! countdown,tag:destroy"));
    }

    // Starts the script with the count as the argument of its init tag and returns its key, which
    // is 0 when the start failed.
    int32_t StartOn(LScriptObject& owner, std::string_view name, int32_t count = 3) {
        return owner
            .StartScript(LScriptType::SCRIPT_TYPE_NONE, TimeAxis::StrictAxis, name, nullptr, LRVRun{count})
            .key;
    }
    // Gives null once the manager no longer lists the key, which is how the tests see that a
    // script has gone.
    std::shared_ptr<CS_countdown> Countdown(int32_t key) const {
        return std::dynamic_pointer_cast<CS_countdown>(m_holder.ScriptMgr().GetScript(key));
    }
    // The trace returned also holds what was written since the last take, so lines of frame 0,
    // from before the run, can be in it.
    Trace RunFrames(RootHolder& root, int count) {
        RunLogicFrames(root, count);
        return TakeOutput();
    }

    RootHolder& m_root;
    LHolder& m_holder;
    std::shared_ptr<LScriptObject> m_owner;
};

// The interpreted countdown is the measure of the compiled one, frame for frame.
TEST_F(CompiledScript, RunsInThePlaceOfTheInterpreterFrameForFrame) {
    ASSERT_EQ(m_holder.ScriptMgr().scriptRunning(), LScriptRunningType::Compile);
    const int32_t key = StartOn(*m_owner, "countdown");
    ASSERT_NE(Countdown(key), nullptr);
    const Trace compiled = RunFrames(m_root, 30);
    EXPECT_EQ(Countdown(key), nullptr);
    // Its "destroy" tag is started and then given up, as every called tag of a compiled script is.
    ExpectErrors({"CallTaskTag failed, tag is not return value! countdown,tag:destroy"});

    // The switch affects holders made from now on, so the first battle stays compiled while the
    // next one is interpreted.
    LInterface::SetScriptRunning(LScriptRunningType::Interpreted);
    RootHolder& interpreted = *LInterface::CreateHolder(StartRecord(BattleMode::AttackLand));
    ASSERT_EQ(interpreted.LogicHolder().ScriptMgr().scriptRunning(), LScriptRunningType::Interpreted);
    StartOn(*std::make_shared<TestOwner>(interpreted.LogicHolder(), 1), "countdown");
    EXPECT_EQ(RunFrames(interpreted, 30), compiled);
    // Starting from 3, the ticks come ten frames apart. The last one brings the count to 0 and
    // does not wait, so the script ends and runs destroy in that same frame.
    EXPECT_EQ(compiled, (Trace{"2: 3", "12: 2", "22: 1", "22: destroy"}));
    ExpectErrors({});
    // The fixture ends m_root alone, so this second battle is ended here.
    interpreted.DoEnd();
}

TEST_F(CompiledScript, AMissingClassIsLookedForOnceAndEveryStartFails) {
    AddScript("burn", Tags(kCountdown));
    EXPECT_EQ(StartOn(*m_owner, "burn"), 0);
    ExpectErrors({"LCSMgr.StartScript script is null: burn,There is no class ZGen.CSBattle.CS_burn.,"});

    // The manager remembers that there was none.
    LCSRegistry::Register(LCSRegistry::ClassNameOf("burn"), LCSRegistry::FactoryOf<CS_countdown>());
    EXPECT_EQ(StartOn(*m_owner, "burn"), 0);
    ExpectErrors({"LCSMgr.StartScript script is null: burn,There is no class ZGen.CSBattle.CS_burn.,"});

    // A holder made later looks again.
    RootHolder& later = *LInterface::CreateHolder(StartRecord(BattleMode::AttackLand));
    EXPECT_GT(StartOn(*std::make_shared<TestOwner>(later.LogicHolder(), 1), "burn"), 0);
    ExpectErrors({});
    later.DoEnd();
    TakeOutput();
}

// A factory may return null or throw, and a name may be missing from the config; all three starts
// give key 0. The text of an exception is added to the error, whereas a null leaves the message
// ending in the script's name.
TEST_F(CompiledScript, AClassThatCannotBeMadeFailsTheStart) {
    AddScript("absent", Tags({{"init", {}}}));
    AddScript("broken", Tags({{"init", {}}}));
    LCSRegistry::Register(LCSRegistry::ClassNameOf("absent"), [](LHolder&, TimeAxis) { return nullptr; });
    LCSRegistry::Register(
        LCSRegistry::ClassNameOf("broken"),
        [](LHolder&, TimeAxis) -> std::shared_ptr<LCSBase> { throw std::runtime_error("out of parts"); });
    EXPECT_EQ(StartOn(*m_owner, "absent"), 0);
    EXPECT_EQ(StartOn(*m_owner, "broken"), 0);
    EXPECT_EQ(StartOn(*m_owner, "nowhere"), 0);
    const std::vector<std::string> errors = m_log.TakeErrors();
    ASSERT_EQ(errors.size(), 4u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], testing::EndsWith("LCSMgr.StartScript script is null: absent"));
    EXPECT_THAT(errors[1], testing::HasSubstr("LCSMgr.StartScript script is null: broken,out of parts,"));
    EXPECT_THAT(errors[3], testing::HasSubstr("LCSMgr:StartScript failed, scriptName is not in config, "
                                              "scriptName:nowhere"));
}

TEST_F(CompiledScript, ACalledTagIsStartedThenGivenUpAndGoesOnByItself) {
    const int32_t key = StartOn(*m_owner, "countdown", 1);
    // Set to 7 beforehand, so that the null found afterwards shows that the failed call overwrote
    // it.
    LRObj value = 7;
    EXPECT_FALSE(m_holder.ScriptMgr().TryCallTaskTag(key, "Once", {}, value));
    EXPECT_TRUE(value.IsSame(LRObj::kNull));
    ExpectErrors({"CallTaskTag failed, tag is not return value! countdown,tag:Once"});
    const std::shared_ptr<LCSLco> called = Countdown(key)->lastLco.lock();
    EXPECT_EQ(called->GetState(), LScriptTaskState::WAIT_FOR_ENDED);
    EXPECT_FALSE(Countdown(key)->ContainTagLco("Once"));
    // Once goes on after its wait of 100 although its script no longer lists it. With a count of 1
    // the single Tick ends the script in frame 2.
    EXPECT_EQ(RunFrames(m_root, 2), (Trace{"0: once", "1: once more", "2: 1", "2: destroy"}));
}

// Nothing lists a called tag, so its task alone keeps its script's members alive while it waits.
TEST_F(CompiledScript, ACalledTagThatWaitsHoldsItsScriptUntilItEnds) {
    const int32_t key = StartOn(*m_owner, "countdown", 5);
    // Weak, so that the expiry checks measure the task's hold and not the test's. The flag is
    // shared separately because it is read after the script has been freed.
    std::weak_ptr<CS_countdown> script = Countdown(key);
    const std::shared_ptr<bool> lingered = Countdown(key)->lingered;
    LRObj value;
    EXPECT_FALSE(m_holder.ScriptMgr().TryCallTaskTag(key, "Linger", {}, value));
    m_holder.ScriptMgr().StopScript(key);
    ExpectErrors({"CallTaskTag failed, tag is not return value! countdown,tag:Linger",
                  "CallTaskTag failed, tag is not return value! countdown,tag:destroy"});
    EXPECT_EQ(m_holder.ScriptMgr().GetScript(key), nullptr);
    EXPECT_FALSE(script.expired()) << "held by the called tag";

    EXPECT_EQ(RunFrames(m_root, 3), Trace{"0: destroy"});
    EXPECT_TRUE(*lingered);
    EXPECT_TRUE(script.expired());
}

TEST_F(CompiledScript, ATagWhoseTaskHasEndedIsDroppedAtItsScriptsNextPass) {
    const int32_t key = StartOn(*m_owner, "countdown", 5);
    const std::shared_ptr<CS_countdown> script = Countdown(key);
    EXPECT_EQ(script->StartTaskTag("Once", LRVRun{}, true), EXECUTE_RESULT_RUN);
    // Held by the test, so that the tag can still be asked for its state after the script has
    // dropped it.
    const std::shared_ptr<LCSLco> once = script->lastLco.lock();
    EXPECT_EQ(once->Continue(), EXECUTE_RESULT_RUN);

    // The task manager's pass comes after the scripts' in a logic frame.
    RunFrames(m_root, 1);
    EXPECT_FALSE(m_holder.TaskMgr().ContainsTask(once->GetLcoKey()));
    EXPECT_EQ(once->GetState(), LScriptTaskState::ON_RUNNING);
    // The end of the task is noticed when Continue asks for it. That changes what the tag reports,
    // but the script still lists it until its own pass in the next frame.
    EXPECT_EQ(once->Continue(), EXECUTE_RESULT_FINISH);
    EXPECT_TRUE(script->ContainTagLco("Once"));
    RunFrames(m_root, 1);
    EXPECT_FALSE(script->ContainTagLco("Once"));
    EXPECT_THROW(once->UpdateVarForEvent(LROArray()), NotImplementedError);
}

TEST_F(CompiledScript, ReleaseRunsTheDestroyTagAndStopsTheRunningTags) {
    const int32_t key = StartOn(*m_owner, "countdown", 5);
    RunFrames(m_root, 3);
    // Both pointers keep the released script and its tag in memory, so that their state and key
    // can be read after StopScript.
    const std::shared_ptr<CS_countdown> script = Countdown(key);
    const std::shared_ptr<LCSLco> tick = script->lastLco.lock();
    ASSERT_TRUE(m_holder.TaskMgr().ContainsTask(tick->GetLcoKey()));

    m_holder.ScriptMgr().StopScript(key);
    EXPECT_EQ(TakeOutput(), Trace{"3: destroy"});
    ExpectErrors({"CallTaskTag failed, tag is not return value! countdown,tag:destroy"});
    EXPECT_TRUE(script->IsRelease());
    EXPECT_EQ(script->self(), nullptr);
    EXPECT_EQ(script->GetSrcObject(), nullptr);
    EXPECT_FALSE(m_holder.TaskMgr().ContainsTask(tick->GetLcoKey()));
    // Tick ran in frame 2 and would run again in frame 12, so 20 more frames are enough to show
    // that it was stopped.
    EXPECT_EQ(RunFrames(m_root, 20), Trace{});
}

TEST_F(CompiledScript, ATagWhoseScriptEndsInItsFirstStepGoesNoFurther) {
    const int32_t key = StartOn(*m_owner, "countdown", 5);
    // The trace shows the body of Quit running in frame 2, after Tick has written 5: stopping the
    // script brings destroy in the same frame. Its own wait must then leave no task behind, and
    // "never" must not appear in the frames that follow.
    EXPECT_EQ(Countdown(key)->StartTaskTag("Quit", LRVRun{}, false), EXECUTE_RESULT_FINISH);
    const std::shared_ptr<CS_countdown> script = Countdown(key);
    EXPECT_EQ(RunFrames(m_root, 2), (Trace{"2: 5", "2: destroy"}));
    ExpectErrors({"CallTaskTag failed, tag is not return value! countdown,tag:destroy"});
    ASSERT_TRUE(script->lcoKeys.contains("Quit"));
    EXPECT_FALSE(m_holder.TaskMgr().ContainsTask(script->lcoKeys["Quit"]));
    EXPECT_EQ(RunFrames(m_root, 5), Trace{});
}

TEST_F(CompiledScript, TagsThatStartEachOtherAtOnceAreRefusedBeforeTheStackRunsOut) {
    const std::shared_ptr<CS_countdown> script = Countdown(StartOn(*m_owner, "countdown", 5));
    EXPECT_EQ(script->StartTaskTag("Deeper", LRVRun{}, true), EXECUTE_RESULT_FINISH);
    // The innermost start is the one refused, and the levels above it finish normally, which
    // leaves a single error. The script itself survives, as its Tick in frame 2 shows.
    EXPECT_EQ(script->depth, ScriptLimits::kMaxLevels / ScriptLimits::kLevelsPerStart);
    ExpectErrors({"lco start failed, scripts are nested too deeply,scriptName:countdown,m_scriptTag:Deeper"});
    EXPECT_FALSE(script->ContainTagLco("Deeper"));
    EXPECT_EQ(RunFrames(m_root, 2), Trace{"2: 5"});
}

TEST_F(CompiledScript, GeneratedCodeTurnsItsValuesIntoScriptValuesAndBack) {
    EXPECT_EQ(LCSBase::GenParamsArray().Length(), 0);
    const LROArray params = LCSBase::GenParamsArray(2, "two", LRObj::kTrue, ObjectRef(Box(2.5)), m_owner);
    ASSERT_EQ(params.Length(), 5);
    EXPECT_EQ(params[0].GetInt(), 2);
    EXPECT_EQ(params[1].GetString(), "two");
    EXPECT_TRUE(params[2].GetBool());
    EXPECT_EQ(params[3].GetDouble(), 2.5);
    EXPECT_EQ(params[4].GetObject(), m_owner);

    // Numbers are cut and not rounded, so 3.7 becomes 3. Texts are parsed, and null counts as 0.
    EXPECT_EQ(LCSBase::ChangeType<int32_t>(LRObj(3.7)), 3);
    EXPECT_EQ(LCSBase::ChangeType<int32_t>(LRObj("12")), 12);
    EXPECT_EQ(LCSBase::ChangeType<int32_t>(LRObj::kNull), 0);
    EXPECT_EQ(LCSBase::ChangeType<float>(LRObj::kTrue), 1.0f);
    EXPECT_FALSE(LCSBase::ChangeType<bool>(LRObj(0)));
    EXPECT_EQ(LCSBase::ChangeType<LScriptExecRc>(LRObj(2)), static_cast<LScriptExecRc>(2));
    EXPECT_EQ(LCSBase::ChangeType<std::string>(LRObj("text")), "text");
    EXPECT_EQ(LCSBase::ChangeType<int32_t>(LRObj(6).ToIXData()), 6);
    EXPECT_EQ(LCSBase::ChangeType<LScriptObject>(m_owner), m_owner);
    EXPECT_EQ(LCSBase::ChangeType<LScriptObject>(LRObj(m_owner).ToIXData()), m_owner);
    // An object of another class gives null without an error, unlike a text asked for as an
    // object, which logs one below.
    EXPECT_EQ(LCSBase::ChangeType<LFightObject>(std::make_shared<LSelector>(nullptr)), nullptr);
    ExpectErrors({});

    EXPECT_EQ(LCSBase::ChangeType<LScriptObject>(LRObj("text")), nullptr);
    EXPECT_EQ(LCSBase::ChangeType<int32_t>(LRObj("twelve")), 0);
    ExpectErrors({"ChangeType error ", "ChangeType error The value is no number: twelve"});
}

}  // namespace
}  // namespace Zorlo::Testing
