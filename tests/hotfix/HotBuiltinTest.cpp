// Built-ins and script events of the hot-update layer, in a running battle script.
#include <gmock/gmock.h>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/targets/LSelector.h"
#include "hotfix/HotfixFixture.h"
#include "math/Fix64.h"
#include "math/XFVector3.h"
#include "script/LScriptExecResult.h"
#include "script/events/LEventMgr.h"
#include "script/values/Boxed.h"
#include "script/values/LRVRun.h"
#include "script/values/XTable.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

// Init registers the built-ins under the names that the battle scripts call. A handler answers
// through rc: one that is done sets EXECUTE_RESULT_FINISH, with Done also setting a value, and one
// that waits puts its wait into m_itr and sets EXECUTE_RESULT_RUN. Kept and KeptLco are globals on
// purpose, so that they outlast the call that set them. hot_yield has to stay the last one
// registered in Init, because RegisterNothing measures ids from it.
constexpr std::string_view kLayer = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = tostring(text) end
local HotScript = class("ZHotfix.HotScript")
local function Done(rc, value)
    rc:SetReturnVal(value)
    rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
end

function HotScript.Init()
    local registry = LInterface.ScriptHandlerMgr
    -- The sum of its two numbers; it notes where it was called from.
    registry:RegisterHotFunc("hot_sum", function(script, owner, lco, rc, count, args)
        note(script:GetScriptName() .. " " .. lco:GetTagName() .. " " .. count .. " " .. owner:GetObjectKey())
        Done(rc, args:Get(0) + args:Get(1))
    end, LCSType.Double, LFuncAttr.none)
    -- The tag that it names starts with the arguments of its owner's next attack.
    registry:RegisterHotFunc("hot_listen", function(script, owner, lco, rc, count, args)
        local tag = args:Get(0)
        local heard = function(eventArgs)
            note("heard " .. eventArgs:Length())
            script:StartTaskTag(tag, eventArgs, false)
        end
        script:AddRegEvent(LEvent.CreateHotfixEvent(script, 0, LEventIdEnum.EVENT_UNIT_ATTACK, owner, 1, heard))
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
    end, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_refuse", function(script, owner, lco, rc)
        rc:Error(script, "", owner, lco, "hot_refuse says no")
        note(rc:ErrorInfo())
    end, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_throw", function() error("hot_throw fell over") end, LCSType.Void,
                             LFuncAttr.none)
    -- Its argument back, as the value itself and as a Lua value; it keeps the script.
    registry:RegisterHotFunc("hot_raw", function(script, owner, lco, rc, count, args)
        Kept = script
        KeptLco = lco
        Done(rc, args:GetRaw(0))
    end, LCSType.Object, LFuncAttr.none)
    registry:RegisterHotFunc("hot_plain", function(script, owner, lco, rc, count, args)
        Done(rc, args:Get(0))
    end, LCSType.Object, LFuncAttr.none)
    -- Ends the logic-only battle of the key that it is given, and then reads its other argument.
    registry:RegisterHotFunc("hot_end_battle", function(script, owner, lco, rc, count, args)
        LInterface.FindHolder(args:Get(0)):ExitBattleScene(BattleExitReason.ExitFromUI, SceneType.SCENE_NONE)
        local text = tostring(args:Get(1))
        note(text)
        Done(rc, text .. "!")
    end, LCSType.Object, LFuncAttr.none)
    registry:RegisterHotFunc("hot_deaf", function(script, owner, lco, rc)
        local fails = function() error("hot_deaf heard badly") end
        script:AddRegEvent(LEvent.CreateHotfixEvent(script, 0, LEventIdEnum.EVENT_UNIT_ATTACK, owner, 1, fails))
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
    end, LCSType.Void, LFuncAttr.none)
    -- Waits for the time that it is given and notes the end; a time of 0 waits until the owner's next attack
    -- stops the wait.
    registry:RegisterHotFunc("hot_wait", function(script, owner, lco, rc, count, args)
        local ms = args:Get(0)
        local wait = LScriptCheck.CreateWaitCheck(script, ms, function() note("waited " .. ms) end)
        if ms == 0 then
            local stop = function() wait:SetStop() end
            script:AddRegEvent(LEvent.CreateHotfixEvent(script, 0, LEventIdEnum.EVENT_UNIT_ATTACK, owner, 1, stop))
        end
        rc.m_itr = wait
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_RUN
    end, LCSType.IEnumerator, LFuncAttr.taskWait)
    registry:RegisterHotFunc("hot_wait_badly", function(script, owner, lco, rc)
        rc.m_itr = LScriptCheck.CreateWaitCheck(script, 100, function() error("hot_wait_badly ended badly") end)
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_RUN
    end, LCSType.IEnumerator, LFuncAttr.taskWait)
    -- Starts at once the tag that it is given, which may call it again.
    registry:RegisterHotFunc("hot_again", function(script, owner, lco, rc, count, args)
        Depth = (Depth or 0) + 1
        script:StartTaskTag(args:Get(0), LROArray.New(), true)
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
    end, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_stop", function(script, owner, lco, rc, count, args)
        script:StopTaskTag(args:Get(0))
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
    end, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_yield", function() coroutine.yield(1) end, LCSType.Void, LFuncAttr.none)
end

function HotScript.RegisterNothing()
    local registry = LInterface.ScriptHandlerMgr
    registry:RegisterHotFunc("hot_nothing", nil, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_after", function(script, owner, lco, rc) rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH end, LCSType.Void,
                             LFuncAttr.none)
    note(registry:GetFunctionId("hot_after") - registry:GetFunctionId("hot_yield"))
end

-- A built-in that tries to start the battle of the key that it is given once more, with no record and with an
-- empty one that no battle can run, and notes for each whether that was refused as a call made from inside
-- that battle's frame.
function HotScript.RegisterStepper()
    LInterface.ScriptHandlerMgr:RegisterHotFunc("hot_step_battle", function(script, owner, lco, rc, count, args)
        for _, record in ipairs({false, CPushBeginWar.New()}) do
            local ok, message = pcall(function()
                LInterface.FindHolder(args:Get(0)):StartBattle(record or nil)
            end)
            note(tostring(ok) .. " " .. tostring(string.find(tostring(message), "steps", 1, true) ~= nil))
        end
        rc.ExeState = LScriptExecRc.EXECUTE_RESULT_FINISH
    end, LCSType.Void, LFuncAttr.none)
end

-- The script that hot_raw kept, once it has ended.
function HotScript.UseKept()
    note(Kept:IsRelease())
    local ok, message = pcall(function() return Kept:StartTaskTag("init", LROArray.New(), false) end)
    note(tostring(ok) .. " " .. tostring(string.find(message, "has been released", 1, true) ~= nil))
    ok, message = pcall(function() return KeptLco:UpdateVarForEvent(LROArray.New(1)) end)
    note(tostring(ok) .. " " .. tostring(string.find(tostring(message), "has been released", 1, true) ~= nil))
end

-- A unit by its face as a hero: it goes into a script value, and comes back with every member.
function HotScript.Faces(hero)
    local back = LROArray.New(hero):Get(0)
    note(tostring(back:IsHero()) .. " " .. tostring(back == hero) .. " " .. back:GetObjectKey())
end

-- As the layer raises a script event on an object of a battle.
function HotScript.Raise(holderKey, owner, eventName, value)
    local events = LInterface.FindHolder(holderKey).LogicHolder.EventMgr
    events:OnEvent(LEventIdEnum[eventName], owner, {value})
end
)lua";

// Plays battle scripts whose calls reach built-ins written in Lua. There are two traces: the one
// that RunFrames returns holds what the battle script traced, with a frame number in front, and
// LayerTrace holds what the Lua side noted. As a member of this class, m_impl is destroyed before
// the ScriptTest base and the battle that belongs to it.
class HotBuiltinTest : public ScriptTest {
protected:
    explicit HotBuiltinTest(BattleMode mode = BattleMode::AttackLand) : ScriptTest(mode) {
        // The chunk only defines the class; the built-ins exist once Init has run, so both steps
        // come before a test plays a script. A failed load is reported with EXPECT because the
        // fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(m_impl.LoadAssembly(AsBytes(kLayer)));
        m_impl.Invoke("ZHotfix.HotScript", "Init", {}, {});
    }

    void Raise(std::string eventName, int32_t value) {
        // The order matches the parameters of HotScript.Raise, which looks the event up by its
        // name in LEventIdEnum and wraps the value in a table, so that the event carries one
        // argument.
        const std::vector<std::any> args = {m_root.HolderKey(), m_owner, std::move(eventName), value};
        m_impl.Invoke("ZHotfix.HotScript", "Raise", {}, args);
    }

    // Taking the trace empties it, so each check sees only the notes made since the one before.
    std::vector<std::string> LayerTrace() { return TakeLayerTrace(*m_impl.Domain()); }
    void CallLayer(std::string_view method, const std::vector<std::any>& args = {}) {
        m_impl.Invoke("ZHotfix.HotScript", method, {}, args);
    }

    HotfixImpl_Interpreter m_impl;
};

TEST_F(HotBuiltinTest, AScriptCallsTheLayersBuiltInsAndItsEventsWakeTheScript) {
    // Each entry is a tag: its name, its statements and, for a tag that an event starts, the names
    // that receive the event's arguments. The nested call gives s = 2 + 3.5 = 5.5. The init tag
    // stops at wait_event_tag, and the hurt event continues in OnHurt, so "never" is not traced.
    Play({{"init",
           {Set("s", Call("hot_sum", {2, 3.5})), Call("trace", {"s"}), Call("hot_listen", {Text("OnAttack")}),
            Call("wait_event_tag", {0, Text("EVENT_UNIT_BEHURT"), Text("OnHurt"), "self"}),
            Call("trace", {Text("never")})}},
          {"OnAttack", {Call("trace", {Text("attack"), "power"})}, {"power"}},
          {"OnHurt", {Call("trace", {Text("hurt"), "amount"})}, {"amount"}}});
    EXPECT_EQ(RunFrames(2), Trace{"0: 5.5"});
    EXPECT_THAT(LayerTrace(), ElementsAre("test init 2 " + std::to_string(m_owner->GetObjectKey())));

    // Two attacks are raised but the listener hears only the first: the script traces 4 and not 5,
    // and the layer notes a single "heard 1", where 1 is the length of the argument list.
    Raise("EVENT_UNIT_ATTACK", 4);
    Raise("EVENT_UNIT_ATTACK", 5);
    EXPECT_EQ(RunFrames(1), Trace{"3: attack 4"});
    Raise("EVENT_UNIT_BEHURT", 7);
    EXPECT_EQ(RunFrames(1), Trace{"4: hurt 7"});
    EXPECT_THAT(LayerTrace(), ElementsAre("heard 1"));
    ExpectErrors({});
}

TEST_F(HotBuiltinTest, ABuiltInOfTheLayerThatRefusesOrFailsStopsTheScriptWithItsReason) {
    // hot_refuse reports through rc:Error, which does not raise: the handler runs on and notes the
    // text. hot_throw raises a Lua error instead. Either way the tag ends before its next
    // statement, and the reason is logged.
    Play({{"init", {Call("hot_refuse"), Call("trace", {Text("never")})}}});
    EXPECT_EQ(RunFrames(1), Trace{});
    Play({{"init", {Call("hot_throw"), Call("trace", {Text("never")})}}});
    EXPECT_EQ(RunFrames(1), Trace{});
    ExpectErrors({"hot_refuse says no", "hot_throw fell over"});
    // What the layer reads of the failure stops where the trace begins.
    EXPECT_THAT(LayerTrace(),
                ElementsAre(std::string(LScriptExecResult::ERROR_TAG) + "hot_refuse says no\n"));
}

TEST_F(HotBuiltinTest, ABuiltInWithoutAFunctionIsRefusedAndTakesNoId) {
    // RegisterNothing first registers hot_nothing with nil, then hot_after, and notes the id of
    // hot_after minus that of hot_yield. With no id spent on the refused one the difference is 1;
    // had it taken an id, it would be 2.
    CallLayer("RegisterNothing");
    EXPECT_THAT(LayerTrace(), ElementsAre("1"));
    ExpectErrors({"LScriptHandler:Register param error,name:hot_nothing"});
}

TEST_F(HotBuiltinTest, AValueHandedBackRawIsTheScriptsOwnAndAPlainOneOnlyEqualsIt) {
    // GetRaw hands over the script value itself, so the comparison with t holds. Get makes a Lua
    // string of it, which returns as another value: it still prints abc, yet the script's == tells
    // it from t.
    Play({{"init",
           {Set("t", Text("abc")), Set("raw", Call("hot_raw", {"t"})), Set("plain", Call("hot_plain", {"t"})),
            If(Is("raw", "==", "t"), {Call("trace", {Text("raw same")})},
               {Call("trace", {Text("raw other")})}),
            If(Is("plain", "==", "t"), {Call("trace", {Text("plain same")})},
               {Call("trace", {Text("plain other"), "plain"})})}}});
    EXPECT_EQ(RunFrames(1), (Trace{"0: raw same", "0: plain other abc"}));
    ExpectErrors({});
}

TEST_F(HotBuiltinTest, AScriptThatTheLayerKeptRefusesOnceItIsReleased) {
    // hot_raw leaves the script and its lco in Lua globals. Its only tag ends within the first
    // frame, which releases the script while Lua still holds both.
    Play({{"init", {Call("hot_raw", {1})}}});
    RunFrames(1);
    CallLayer("UseKept");
    // The first note is IsRelease. In each later pair the first word says whether the call
    // succeeded and the second whether its message spoke of the release, so "false true" is a
    // refusal for the right reason.
    EXPECT_THAT(LayerTrace(), ElementsAre("true", "false true", "false true"));
    ExpectErrors({});
}

TEST_F(HotBuiltinTest, AFailingCallbackOfTheLayerIsLoggedAndTheBattleGoesOn) {
    Play(
        {{"init",
          {Call("hot_deaf"), Call("wait_event_tag", {0, Text("EVENT_UNIT_BEHURT"), Text("OnHurt"), "self"})}},
         {"OnHurt", {Call("trace", {Text("hurt"), "amount"})}, {"amount"}}});
    RunFrames(1);
    LEventMgr& events = m_holder.EventMgr();
    // The event is sent straight to the manager and not through the Lua Raise, so an exception
    // that escaped the callback would surface here. The hurt event that follows shows that the
    // manager still delivers after the failure.
    EXPECT_NO_THROW(
        events.OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_UNIT_ATTACK, m_owner.get(), LRVRun{4}));
    events.OnEvent_AndClearArgsAtOnce(LEventIdEnum::EVENT_UNIT_BEHURT, m_owner.get(), LRVRun{7});
    EXPECT_EQ(RunFrames(1), Trace{"2: hurt 7"});
    ExpectErrors({"hot script event EVENT_UNIT_ATTACK of script test failed: "});
}

TEST_F(HotBuiltinTest, AUnitCrossesAsItselfWhicheverFaceBroughtIt) {
    const auto hero = m_holder.Make<LHeroObject>(m_holder);
    // std::any keeps the exact type it is given, so the pointer is converted to the ILHeroObject
    // face before it is passed; without that the layer would receive an LHeroObject and the test
    // would not cover the other face.
    CallLayer("Faces", {std::shared_ptr<ILHeroObject>(hero)});
    EXPECT_THAT(LayerTrace(), ElementsAre("true true " + std::to_string(hero->GetObjectKey())));
    ExpectErrors({});
}

TEST_F(HotBuiltinTest, ABuiltInOfTheLayerMakesItsTagWaitForTimeOrUntilItStopsTheWait) {
    Play({{"init",
           {Call("trace", {Text("a")}), Call("hot_wait", {250}), Call("trace", {Text("b")}),
            Call("hot_wait", {0}), Call("trace", {Text("c")}), Call("hot_wait_badly"),
            Call("trace", {Text("d")})}}});
    // The numbers fit frames of 100 ms: a wait of 250 is not over at frame 2, which is 200 ms, and
    // is over at frame 3. The wait of 0 that follows has no end of its own, so six frames bring no
    // "c".
    EXPECT_EQ(RunFrames(6), (Trace{"0: a", "3: b"}));
    EXPECT_THAT(LayerTrace(), ElementsAre("waited 250"));
    Raise("EVENT_UNIT_ATTACK", 1);
    // The attack stops the open wait and the tag traces c. The last wait takes its 100 ms, one
    // frame from 7 to 8, and d follows even though its end function raised an error.
    EXPECT_EQ(RunFrames(4), (Trace{"7: c", "8: d"}));
    // A wait that is stopped does not run its end function: "waited 0" is never noted.
    EXPECT_THAT(LayerTrace(), ElementsAre());
    ExpectErrors({"hot wait of script test failed: "});
}

// What a built-in of the layer is handed and hands back as it is: every kind of script value keeps its kind
// and what it holds, and a value that refers to something still refers to that very thing.
TEST_F(HotBuiltinTest, AValueThatCrossesTheLayerAndBackKeepsItsKindAndContent) {
    auto list = std::make_shared<XTable<IXData>>();
    list->AddValue(LRObj(1).ToIXData());
    list->AddValue(LRObj("two").ToIXData());
    // The list has a value for each way of crossing: a whole number, a fraction, a number too
    // large for 64-bit integers, vectors, boxed values, objects and null. The raw Fix64 is
    // negative and needs more than 32 bits, so a lost sign or a cut would show.
    const std::vector<LRObj> values = {
        LRObj(7),
        LRObj(-2.75),
        LRObj(1e20),
        LRObj(true),
        LRObj("text"),
        LRObj(XVector3(1, -2, 3)),
        LRObj(XFVector3(0.5f, -1.25f, 2)),
        LRObj::CreateObjRO(std::make_shared<Boxed<Fix64>>(Fix64::FromRaw(-0x1'8000'0000))),
        LRObj::CreateTableRO(list),
        LRObj::CreateSelectorRO(std::make_shared<LSelector>(std::make_shared<XTable<LFightObject>>())),
        LRObj(m_owner),
        LRObj::kNull,
    };
    std::vector<LRObj> kept;
    // Each value travels from give through the Lua hot_plain into keep. The script passes only an
    // index, since that is a plain number whatever the kind of the value. Both functions capture
    // locals of this test by reference, so they must not be called after it returns.
    Define("give", [&](const BuiltinCall& call) { call.rc.Finish(values.at(call.args[0].GetInt())); });
    Define("keep", [&](const BuiltinCall& call) { kept.push_back(LRObj::ParseFrom(call.args[0])); });
    Body body;
    for (size_t i = 0; i < values.size(); ++i)
        body.push_back(Call("keep", {Call("hot_plain", {Call("give", {static_cast<int32_t>(i)})})}));
    PlayInit(body);
    // This has to be fatal, because the loop below indexes kept by the positions of values.
    ASSERT_EQ(kept.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].ToString());
        EXPECT_EQ(kept[i].GetDataType(), values[i].GetDataType());
        EXPECT_EQ(kept[i].value, values[i].value);
        if (values[i].GetDataType() == XDataType::XDString || values[i].GetDataType() == XDataType::XDVector3)
            EXPECT_EQ(kept[i].ToString(), values[i].ToString());
        else if (const auto* number = Unbox<Fix64>(values[i].obj.get()))
            EXPECT_EQ(Unbox<Fix64>(kept[i].obj.get()) ? Unbox<Fix64>(kept[i].obj.get())->RawValue() : 0,
                      number->RawValue());
        else if (const auto* vector = Unbox<XFVector3>(values[i].obj.get()))
            EXPECT_EQ(
                Unbox<XFVector3>(kept[i].obj.get()) ? *Unbox<XFVector3>(kept[i].obj.get()) : XFVector3(),
                *vector);
        else
            EXPECT_EQ(kept[i].obj, values[i].obj);
    }
    ExpectErrors({});
}

// A built-in of the layer that starts its own tag again and again, or yields, gets an answer: its tag ends
// with the reason, and the tags that called it go on.
TEST_F(HotBuiltinTest, ABuiltInOfTheLayerThatReentersWithoutEndOrYieldsEndsItsTag) {
    // The last argument of StartTaskTag in hot_again starts the tag at once, so every "deeper"
    // runs inside the call before it until Lua reports a C stack overflow. The outer calls then
    // return, and init, the outermost, traces last.
    Play({{"init", {Call("hot_again", {Text("deeper")}), Call("trace", {Text("after")})}},
          {"deeper", {Call("hot_again", {Text("deeper")}), Call("trace", {Text("back")})}}});
    const Trace trace = RunFrames(1);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "0: after");
    Play({{"init", {Call("hot_yield"), Call("trace", {Text("never")})}}});
    EXPECT_EQ(RunFrames(1), Trace{});
    // Each of the innermost calls that ran out of room says so, and nothing else failed.
    std::vector<std::string> errors = m_log.TakeErrors();
    ASSERT_FALSE(errors.empty());
    // The yielding script was played second, so its error is the last in the log. It is taken off
    // so that the rest can be held to one text.
    EXPECT_THAT(errors.back(), testing::HasSubstr("hot_yield attempt to yield"));
    errors.pop_back();
    // Each also accepts an empty list, so the list is required to hold something as well.
    EXPECT_THAT(errors, testing::AllOf(testing::Not(testing::IsEmpty()),
                                       testing::Each(testing::HasSubstr("hot_again C stack overflow"))));
}

// The battle that a built-in of the layer ends under its own script: the built-in finishes, and its script,
// released with the battle, runs no further.
TEST_F(HotBuiltinTest, ABuiltInOfTheLayerThatEndsItsOwnBattleEndsItsScriptThere) {
    // The built-in ends the battle before it reads its second argument, so the note "mine" shows
    // that its arguments are still readable then. The trace that follows the call in the script is
    // not reached, and the result is empty.
    EXPECT_EQ(PlayInit({Call("hot_end_battle", {m_root.HolderKey(), Text("mine")}),
                        Call("trace", {Text("after")})}),
              Trace{});
    EXPECT_THAT(LayerTrace(), ElementsAre("mine"));
    EXPECT_EQ(m_root.location(), PlayerState::Undefined);
    ExpectErrors({});
}

// A built-in of the layer that starts its battle again from inside that battle's frame is refused, and the
// frame that called it, and the script, go on.
TEST_F(HotBuiltinTest, ABuiltInOfTheLayerCannotStartItsBattleFromInsideItsFrame) {
    CallLayer("RegisterStepper");
    // The wait comes first so that the call falls inside a frame of the running battle. Lua tries
    // two records: false, which "record or nil" turns into nil because ipairs would stop at a real
    // nil, and an empty CPushBeginWar.
    Play({{"init",
           {Call("wait", {100}), Call("hot_step_battle", {m_root.HolderKey()}),
            Call("trace", {Text("after")})}}});
    const int32_t framesBefore = m_root.NowBigFrame();
    EXPECT_THAT(RunFrames(3), ElementsAre(testing::HasSubstr("after")));
    // Three frames were run and exactly three are counted, so the refused starts neither reset the
    // battle nor stepped it. The two notes below, one for each record, say that the call failed
    // and that its message spoke of steps.
    EXPECT_EQ(m_root.NowBigFrame(), framesBefore + 3);
    EXPECT_THAT(LayerTrace(), ElementsAre("false true", "false true"));
    ExpectErrors({});
}

// A built-in of the layer that stops the very tag that called it: the tag runs no further, and the rest of
// its script goes on.
TEST_F(HotBuiltinTest, ABuiltInOfTheLayerThatStopsItsOwnTagEndsItThere) {
    // open_tag starts t beside init. The tag t traces once and stops itself by name, so its
    // "after" is missing, while init sits out its 300 ms and traces at frame 3.
    Play(
        {{"init", {Call("open_tag", {Text("t")}), Call("wait", {300}), Call("trace", {Text("init")})}},
         {"t", {Call("trace", {Text("t")}), Call("hot_stop", {Text("t")}), Call("trace", {Text("after")})}}});
    EXPECT_EQ(RunFrames(6), (Trace{"2: t", "3: init"}));
    ExpectErrors({});
}

// The same fixture with a client replay, which makes its battle the default holder; the test
// asserts this before it relies on it.
class ShownHotBuiltinTest : public HotBuiltinTest {
protected:
    ShownHotBuiltinTest() : HotBuiltinTest(BattleMode::ClientReplay) {}
};

// The shown battle's script is in the middle of a call, whose arguments hold slots of the thread's value
// pool, when the layer ends another battle; that battle's end must leave the pool to the call.
TEST_F(ShownHotBuiltinTest, ABattleThatALayersBuiltInEndsLeavesTheCallersValuesAlone) {
    ASSERT_TRUE(m_root.IsDefaultHolder());
    // The second battle comes from an AttackLand record and is not the default holder, so ending
    // it leaves the shown battle running.
    const std::shared_ptr<RootHolder> other = LInterface::CreateHolder(StartRecord(BattleMode::AttackLand));
    ASSERT_FALSE(other->IsDefaultHolder());
    // "before" is already evaluated as an argument of trace when the nested call ends the other
    // battle. Seeing it whole next to the answer "mine!" shows that its slot was left alone.
    EXPECT_EQ(PlayInit({Call("trace",
                             {Text("before"), Call("hot_end_battle", {other->HolderKey(), Text("mine")})})}),
              Trace{"0: before mine!"});
    EXPECT_THAT(LayerTrace(), ElementsAre("mine"));
    EXPECT_EQ(other->location(), PlayerState::Undefined);
    ExpectErrors({});
    // The test created this holder itself, so it also takes its key out of LInterface; the local
    // pointer keeps the holder alive for the checks until then.
    LInterface::RemoveBattleKey(other->HolderKey());
}

}  // namespace
}  // namespace Zorlo::Testing
