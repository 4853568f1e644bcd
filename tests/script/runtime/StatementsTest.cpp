/*
 * Plays single statements in an init tag and checks conditions, calls, loops and assignments by
 * what they trace and which errors they log. Many cases put a trace behind the statement under
 * test: if its line is missing, the statement has ended the tag. The constructor's builtins supply
 * a failure, a second object and an object's key, where the script's own object has key 1 and
 * m_other has key 2.
 */
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/values/LRVRun.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LScriptExecRc;

Json Say(std::vector<Json> values) { return Call("trace", values); }

class Statements : public ScriptTest {
protected:
    Statements() {
        // Reports an error through the call's result, without throwing. This also makes it a
        // probe: a condition that evaluates it by mistake shows up in the outcome.
        Define("fail", [](const BuiltinCall& call) {
            call.rc.Error(call.script, "args", nullptr, &call.lco, "no luck");
        });
        Define("unit", [this](const BuiltinCall& call) { call.rc.SetReturnVal(m_other); });
        Define("key", [](const BuiltinCall& call) { call.rc.SetReturnVal(call.owner.GetObjectKey()); });
    }

    std::shared_ptr<LScriptObject> m_other = NewOwner();
};

// 16777217 is 2^24 + 1, which single precision rounds to 16777216, so the two count as equal and
// neither is greater. Two equal texts written apart are different values, while a variable and its
// copy are the same one. In a chain, "||" and "&&" stop as soon as the result is known and never
// reach the failing call. With no operator the last item decides: {yes, no} is false and {no, yes}
// is true.
TEST_F(Statements, ConditionsCompareNumbersInSinglePrecisionAndAllElseByIdentity) {
    const Json yes = Is(1, "==", 1);
    const Json no = Is(1, "!=", 1);
    const Json never = Is(Call("fail"), "==", 1);
    const std::pair<Json, bool> cases[] = {
        {Is(16777216, "==", 16777217), true},
        {Is(16777217, ">", 16777216), false},
        {Is(2, ">=", 2), true},
        {Is(2, "<=", 1), false},
        {Is(-1, "<", 0), true},
        {Is(1, "==", "true"), false},
        {Is(1, "!=", Text("1")), true},
        {Is("true", "==", "true"), true},
        {Is("null", "==", "null"), true},
        {Is("self", "!=", "null"), true},
        {Is(Text("a"), "==", Text("a")), false},
        {Is("text", "==", "copy"), true},
        {Is(Call("tab_create"), "==", Call("tab_create")), false},
        {Combine("||", {no, yes, never}), true},
        {Combine("||", {no, yes, never}, "!"), false},
        {Combine("&&", {yes, no, never}), false},
        {Combine("&&", {yes, Combine("||", {no, no}, "!")}), true},
        {Combine("", {yes, no}), false},
        {Combine("", {no, yes}), true},
    };
    for (const auto& [condition, holds] : cases) {
        EXPECT_EQ(
            PlayInit({Set("text", Text("a")), Set("copy", "text"), If(condition, {Say({1})}, {Say({0})})}),
            Trace{holds ? "0: 1" : "0: 0"})
            << condition.text;
    }
}

TEST_F(Statements, AFailureIsReportedAndEndsTheTag) {
    // Leaves the result without a state, which counts as a failure just as an error does. The same
    // goes for the running state that "no_handle" sets without giving anything to wait for.
    Define("mute", [](const BuiltinCall& call) { call.rc.Reset(); });
    // Reads beyond the arguments passed. What a builtin throws is caught at the call and logged
    // under its name, so it does not leave the script.
    Define("throws", [](const BuiltinCall& call) { call.args[5]; });
    Define("no_handle", [](const BuiltinCall& call) { call.rc.ExeState = EXECUTE_RESULT_RUN; });
    const std::string conditionFailed = "SCRIPT_TYPE_CONDITION exe failed,exeState:";
    const std::pair<Json, Trace> cases[] = {
        {Call("self.fail", {1.5, Text("x"), Json()}),
         {"$ERR：no luck\n\nScript Exe Result ERROR.resultData:EXECUTE_RESULT_ERRscriptName:test "
          "tagName:init stmt: self.fail(1.5,x,SM_NONE)"}},
        {Call("mute"), {"resultData:EXECUTE_RESULT_UNKNOW"}},
        {Call("throws", {Text("takes a slot"), "self"}), {"$ERR：throws "}},
        {Call("no_handle"), {"Function Exe Result ERROR.m_scriptRc:EXECUTE_RESULT_RUNscriptName:test"}},
        {Set("a", "b"),
         {"null b script:test", "script use undefined Variable!!! ScriptName:test, VarName:b",
          "StmtVardef.ExeState not finish!", "stmt:a=b"}},
        {If(Is(Text("a"), ">", 1), {Say({1})}, {Say({2})}),
         {"Compare not supported:MORE_THAN", conditionFailed + "EXECUTE_RESULT_ERR",
          "stmt:if (UNDEFINED(a MORE_THAN 1) ){ StmtType:SCRIPT_TYPE_COLLECTION jsonKey:}else{ "
          "StmtType:SCRIPT_TYPE_COLLECTION jsonKey:}"}},
        {If(Combine("&&", {Is(Call("trace"), "==", 1), Is(1, "==", 1)}, "!"), {Say({1})}),
         {"   tag:init,leftVal undefined, rightVal 1", conditionFailed,
          "NOT( trace() EQUAL_TO 1 AND 1 EQUAL_TO 1)"}},
        {If(Combine("&&", {}), {Say({1})}),
         {conditionFailed + "EXECUTE_RESULT_UNKNOW", "Script Exe Result ERROR"}},
        {If(Call("key"), {Say({1})}),
         {"invalid ScriptStmtCond type:SCRIPT_TYPE_FUCNTION", conditionFailed, "Script Exe Result ERROR"}},
        {Is(1, "==", 1), {"INvalid stmtType:SCRIPT_TYPE_CONDITION_ITEM", "Script Exe Result ERROR"}},
        {For("x", "self", {Say({1})}), {"for list is not a table"}},
    };
    for (const auto& [stmt, errors] : cases) {
        SCOPED_TRACE(stmt.text);
        // Accepts empty trace lines, since one case calls trace() with no values inside its
        // condition. "0: after" would not match, so the tag must have stopped before it.
        EXPECT_THAT(PlayInit({stmt, Say({Text("after")})}), testing::Each("0:"));
        ExpectErrors(errors);
    }
}

TEST_F(Statements, ACallGoesAheadAfterAnArgumentFailed) {
    // Failed arguments arrive as null, or as undefined for the unset variable, and the call is
    // still made. The wait of 100 among them does not delay the tag: the second trace is also in
    // frame 0.
    EXPECT_EQ(PlayInit({Say({Call("fail"), "unset", Call("wait", {100})}), Say({2})}),
              (Trace{"0: null undefined null", "0: 2"}));
    ExpectErrors(
        {"LMidVal.CalcuValue. fail()\n$ERR：no luck\n$TRACE: scriptName:test, scriptTag:init, runtime:args.  "
         "handleObj:",
         "null unset", "VarName:unset", "LRObj rvType is undefined!",
         "CalcuValue error, unsupport function type"});

    // An assignment does not, but the tag still waits.
    EXPECT_EQ(PlayInit({Set("a", 1), Set("a", Call("wait", {200})), Say({"a"})}), Trace{});
    ExpectErrors({"CalcuValue error", "StmtVardef.ExeState not finish!"});
    EXPECT_EQ(RunFrames(3), Trace{"2: 1"});
}

TEST_F(Statements, ACallActsOnItsOwnerVariableOrElseOnTheScriptsObject) {
    // u holds m_other, so u.key gives 2. A null or unset variable falls back to the script's
    // object and gives 1. The owner in front of a call does not pass to its arguments: in
    // u.trace(key()) the inner key still gives 1.
    EXPECT_EQ(
        PlayInit({Set("u", Call("unit")), Set("units", Call("tab_create", {"u"})), Set("none", "null"),
                  Say({Call("u.key"), Call("none.key"), Call("unset.key")}), Call("u.trace", {Call("key")})}),
        (Trace{"0: 2 1 1", "0: 1"}));
    ExpectErrors({"null unset script:test"});

    EXPECT_EQ(PlayInit({Set("n", 5), Call("n.trace")}), Trace{});
    ExpectErrors({"func owner is not an object, name:n"});

    AddScript("test", Tags({{"init", {Call("key")}}}));
    // The script was added while "key" was still registered, so the error shows that a handler
    // must exist when the script runs, not just when it is added.
    LInterface::ScriptHandlerMgr().Clear();
    Start("test");
    ExpectErrors({"func handler not exists, name:key"});
}

TEST_F(Statements, OnlyTwoKindsOfScriptActForTheDeadAndOnlyThroughBuiltinsThatAllowIt) {
    using enum LScriptType;
    struct Case {
        LScriptType type;
        bool ownerIsDead, otherIsDead;
        const char* call;
        Trace output, errors;
    };
    // An AI script with a dead owner does not run at all, so even the first 1 is missing. The
    // other two types run for a dead owner, but "key" refuses a dead object whatever the script's
    // type, while "trace" accepts one. Output that stops at 1 means that the tag ended at the
    // middle call.
    const Case cases[] = {
        {SCRIPT_TYPE_AI, true, false, "key", {}, {}},
        {SCRIPT_TYPE_AI, false, true, "u.key", {"0: 1"}, {"func handler is death!"}},
        {SCRIPT_TYPE_AI, false, true, "u.trace", {"0: 1", "0:", "0: 2"}, {}},
        {SCRIPT_TYPE_SKILL_DEATH, true, false, "key", {"0: 1"}, {"func handler is death!"}},
        {SCRIPT_TYPE_SKILL_DEATH, true, false, "u.key", {"0: 1"}, {}},
        {SCRIPT_TYPE_OBJECT_PASSIVE_CTRL, true, true, "u.trace", {"0: 1", "0:", "0: 2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type) + " " + c.call);
        // Both objects are made anew for each case, because a destroyed one would stay dead for
        // the cases after it.
        m_owner = NewOwner();
        m_other = NewOwner();
        if (c.ownerIsDead)
            m_owner->Destroy();
        if (c.otherIsDead)
            m_other->Destroy();
        AddScript("test", Tags({{"init", {Say({1}), Call(c.call), Say({2})}, {"u"}}}));
        Start("test", LRVRun{m_other}, c.type);
        EXPECT_EQ(TakeOutput(), c.output);
        ExpectErrors(c.errors);
    }
}

TEST_F(Statements, ATagWaitsInsideBranchesAndGoesOnBehindThem) {
    const Json yes = Is(1, "==", 1);
    PlayInit({If(yes, {If(yes, {Call("wait", {100}), Say({1}), Call("break"), Call("wait", {250})}),
                       If(yes, {}, {Say({0})})}),
              Say({2})});
    // The first wait ends in frame 1. The "break" has no loop to leave and changes nothing, so the
    // 250 ms wait behind it still counts and ends in frame 4. The statement after the outer branch
    // runs then.
    EXPECT_EQ(RunFrames(9), (Trace{"1: 1", "4: 2"}));
}

TEST_F(Statements, LoopsKeepTheirOwnRules) {
    const auto when = [](const char* variable, int value, const char* builtin) {
        return If(Is(variable, "==", value), {Call(builtin)});
    };
    struct Case {
        Body body;
        Trace output, errors;
    };
    // The loop walks 1, 2 and 3, and the 9 is printed behind it. Output without the 9 therefore
    // means that the body ended the whole tag and not just the loop. In the first case 1 is
    // skipped, 2 is printed and 3 breaks off, which leaves 2 and 9.
    const Case cases[] = {
        {{when("x", 1, "continue"), when("x", 3, "break"), Say({"x"})}, {"2", "9"}, {}},
        {{}, {"9"}, {}},
        {{For("y", "xs", {when("y", 2, "break"), Say({"x", "y"})}), Call("break")}, {"1 1", "9"}, {}},
        // A "continue" in an inner loop's last round also continues the outer one.
        {{For("y", "xs", {when("y", 3, "continue")}), Say({"x"})}, {"9"}, {}},
        // An exit counts only as a body's last statement.
        {{Call("return"), Say({"x"})}, {"1", "2", "3", "9"}, {}},
        {{Say({"x"}), Call("return")}, {"1"}, {}},
        {{Call("fail"), Say({"x"})},
         {},
         {"handleSubStatement SCRIPT_TYPE_FOR failed", "stmt:for ( x in xs)"}},
        // An inner loop's failure drops only the rest of the outer body.
        {{when("x", 2, "break"), For("y", "xs", {Call("fail")}), Say({"x"})},
         {"9"},
         {"script for statement not support this type now"}},
    };
    for (const Case& c : cases) {
        const Json loop = For("x", "xs", c.body);
        SCOPED_TRACE(loop.text);
        Trace output = PlayInit({Set("xs", Call("tab_create", {1, 2, 3})), loop, Say({9})});
        for (std::string& line : output)
            line.erase(0, std::string_view("0: ").size());
        EXPECT_EQ(output, c.output);
        ExpectErrors(c.errors);
    }

    // A wait in a loop's body is refused and ends the loop after its first round, yet its 200 ms
    // still delay the tag, so the 9 comes in frame 2.
    EXPECT_EQ(PlayInit({Set("xs", Call("tab_create", {1, 2})),
                        For("x", "xs", {Say({"x"}), Call("wait", {200})}), Say({9})}),
              Trace{"0: 1"});
    ExpectErrors({"\"for\" statement not support time wait now"});
    EXPECT_EQ(RunFrames(5), Trace{"2: 9"});
}

TEST_F(Statements, WhatAStatementThrowsEndsItsTagAndReachesTheFrame) {
    // The table grows while the loop walks it, and the loop throws. As the wait comes first, this
    // happens inside a frame, where the exception leaves RunFrames and is not turned into a logged
    // error.
    const Json growWhileWalking = For("x", "xs", {Call("tab_add", {"xs", 2})});
    const int32_t key = Play(
        {{"init", {Call("wait", {100}), Set("xs", Call("tab_create", {1})), growWhileWalking, Say({1})}}});
    EXPECT_THROW(RunFrames(1), std::logic_error);
    // The frame after the throw must work normally: the tag does not resume at its trace, and the
    // script is gone.
    EXPECT_EQ(RunFrames(1), Trace{});
    EXPECT_EQ(Scripts().GetScript(key), nullptr);
}

}  // namespace
}  // namespace Zorlo::Testing
