/*
 * Drives scripts into recursion and endless work and checks that the limits turn both into logged
 * script errors. The depth tests let a script reach itself through calls, starts, events, destroy
 * tags and nested statements, while others show that long but finite work passes. The work budget
 * covers steps that never get deep yet would not end.
 */
#include "script/events/LEventMgr.h"
#include "script/runtime/ScriptLimits.h"
#include "script/tree/RecordReader.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Limits : public ScriptTest {
protected:
    // Takes the whole log but needs just one matching line, because a chain that is being refused
    // may log other errors as well.
    void ExpectRefusal(std::string_view why) {
        EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr(std::string(why))));
    }
};

/// Wraps the statement until it is nearly as deep as the file allows.
Json Buried(Json stmt, const auto& wrap) {
    // Counting from 6 leaves a few levels free for the statements that the caller puts around the
    // result, so the file's own depth limit is not what stops the script.
    for (int32_t depth = 6; depth < kMaxStmtDepth; ++depth)
        stmt = wrap(stmt);
    return stmt;
}

TEST_F(Limits, ARunawayEndsInAScriptErrorWhateverItGoesThrough) {
    Define("raise", [this](const BuiltinCall& call) {
        m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_UNIT_DEAD, &call.owner);
    });
    Define("start_and_stop", [this](const BuiltinCall&) { Scripts().StopScript(Start("test").key); });
    Define("ignore", [](const BuiltinCall&) {});
    const Json callInit = Call("call", {Text("init")});
    // Used twice in one tag below. If a refusal ended only the deepest script, each level above
    // would go on to its second start, and ten levels would already make 1024 of them.
    const Json startAgain = Call("start_script", {Text("test"), 1});

    const std::vector<TagSource> scripts[] = {
        {{"init", {callInit}}},
        {{"init", {startAgain, startAgain}}},
        {{"init", {Call("wait_script", {100, Text("test"), 1})}}},
        {{"init", {Call("reg_event", {0, Text("EVENT_UNIT_DEAD"), Text("again"), "self"}), Call("raise")}},
         {"again", {Call("raise"), Call("raise")}}},
        {{"init", {Call("wait", {0})}}, {"destroy", {Call("start_and_stop"), Call("return")}}},
        {{"init", {Buried(callInit, [](const Json& inner) { return Call("ignore", {inner}); })}}},
        {{"init",
          {Set("xs", Call("tab_create", {1})),
           Buried(callInit, [](const Json& inner) { return For("x", "xs", {inner}); })}}},
        {{"init",
          {If(Buried(Is(callInit, "==", 1), [](const Json& inner) { return Combine("&&", {inner}); }), {})}}},
    };
    for (const std::vector<TagSource>& tags : scripts) {
        SCOPED_TRACE(&tags - scripts);
        // The stop matters for the script whose recursion sits in its destroy tag; it gets that
        // far only when it is stopped.
        Scripts().StopScript(Play(tags));
        ExpectRefusal(ScriptLimits::kTooDeep);
        // A plain script must run again after each refusal, so the depth counted for the runaway
        // has to be given back.
        EXPECT_EQ(PlayInit({Call("trace")}), Trace{"0:"});
    }
}

TEST_F(Limits, AnEndCallbackThatRestartsItsScriptIsARunawayToo) {
    AddScript("test", Tags({{"init", {}}}));
    // Declared before it is assigned because the lambda refers to itself. The empty init ends
    // within its start, so each callback starts the next script inside the last one.
    Action start;
    start = [&] { m_owner->StartScript(LScriptType::SCRIPT_TYPE_AI, TimeAxis::StrictAxis, "test", start); };
    start();
    ExpectRefusal(ScriptLimits::kTooDeep);
}

TEST_F(Limits, ACountedLoopOfCallsIsNoRunaway) {
    Play({{"init", {Call("call", {Text("count"), 0})}},
          {"count",
           {If(Is("n", "<", 200), {Call("call", {Text("count"), Call("add", {"n", 1})})}),
            Call("trace", {"n"})},
           {"n"}}});
    // The tag calls itself for n from 0 to 200, nested all the way, and stays within the limit.
    // The innermost call alone prints, as the callers do not go on behind their own call.
    EXPECT_EQ(TakeOutput(), Trace{"0: 200"});
}

TEST_F(Limits, AChainOfChildrenOfAnyLengthIsStoppedInOrder) {
    constexpr int kLength = 30'000;
    AddScript("link", Tags({{"init", {Call("wait", {0})}}}));
    std::vector<int> stopped;
    const auto startLink = [&](int number) {
        return m_owner
            ->StartScript(LScriptType::SCRIPT_TYPE_NONE, TimeAxis::StrictAxis, "link",
                          [&stopped, number] { stopped.push_back(number); })
            .key;
    };
    const int32_t first = startLink(0);
    for (int number = 1; number < kLength; ++number)
        startLink(number);
    RunFrames(1);
    // Relies on consecutive keys: each script gets the next one as its child, and the last gets
    // none. Stopping the first must then reach all 30,000, parents before children.
    for (int32_t key = first; key < first + kLength - 1; ++key)
        Scripts().GetScript(key)->AddChildScript(key + 1);

    Scripts().StopScript(first);
    EXPECT_EQ(stopped.size(), kLength);
    EXPECT_TRUE(std::ranges::is_sorted(stopped));
}

TEST_F(Limits, AWorkBudgetEndsAStepThatWouldNotEndByItself) {
    const Json again = Call("next", {Text("spin")});
    m_holder.ScriptLimits().SetWorkBudget(1000);
    // Two "spin" tags are queued. Each queues a successor while the other is still ahead of it, so
    // the pass finds no end and nothing nests.
    const int32_t key = Play({{"init", {Call("open_tag", {Text("spin")}), again}}, {"spin", {again}}});
    RunFrames(2);
    ExpectRefusal(ScriptLimits::kOutOfWork);
    EXPECT_EQ(Scripts().GetScript(key), nullptr);

    m_holder.ScriptLimits().SetWorkBudget(1000);
    // Each loop over two elements doubles the work of the one inside it, so ten nested loops would
    // run the assignment 1024 times.
    PlayInit({Set("xs", Call("tab_create", {1, 2})),
              Buried(Set("y", 1), [](const Json& inner) { return For("x", "xs", {inner}); })});
    EXPECT_THAT(m_log.TakeErrors(), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace Zorlo::Testing
