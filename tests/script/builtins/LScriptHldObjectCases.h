/// A real battle on which scripts call the built-ins of units. In a script, `units(0, 3, -1)` is a list of
/// the heroes at those places of Cast(), with a null for -1, and `unit(3)` is the one hero.
#pragma once

#include "script/values/XTable.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

class ObjectBuiltinTest : public BattleTest {
protected:
    struct Failure {
        Json call;
        std::vector<std::string> errors;
    };

    struct Described {
        Json call;
        std::string error;
        std::string argsDesc;
        std::vector<std::string> loggedBefore = {};
    };

    explicit ObjectBuiltinTest(View view = View::None) : BattleTest(view) {
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
        Define("unit",
               [this](const BuiltinCall& call) { call.rc.Finish(Shared(Cast(call.args[0].GetInt()))); });
        Define("units", [this](const BuiltinCall& call) {
            XTable<LFightObject>::List units;
            for (const LRV& place : call.args)
                units.push_back(place.GetInt() < 0 ? nullptr : Shared(Cast(place.GetInt())));
            call.rc.Finish(std::make_shared<XTable<LFightObject>>(std::move(units)));
        });
    }

    /// Side A's heroes, then side B's.
    LHeroObject& Cast(int32_t place) const {
        const auto sideA = static_cast<int32_t>(m_record->AHeroList.size());
        return place < sideA ? HeroA(static_cast<size_t>(place)) : HeroB(static_cast<size_t>(place - sideA));
    }

    /// What the call answers on `owner`.
    LRObj Evaluate(LScriptObject& owner, const Json& call) {
        Play(owner, {{"init", {Call("keep", {call})}}});
        return std::exchange(m_kept, {});
    }

    /// Each call ends its tag with these errors, each of which is a part of its line.
    void ExpectFailures(LScriptObject& owner, const std::vector<Failure>& cases) {
        for (const Failure& failure : cases) {
            SCOPED_TRACE(failure.call.text);
            Play(owner, {{"init", {failure.call, Call("trace", {Text("went on")})}}});
            EXPECT_EQ(TakeOutput(), Trace{});
            ExpectErrors(failure.errors);
        }
    }

    /// The errors that say where they arose. A failed argument lets its call go ahead and shows the whole
    /// description in its line, which a failed statement does not.
    void ExpectDescribed(LScriptObject& owner, const std::vector<Described>& cases) {
        for (const Described& failure : cases) {
            SCOPED_TRACE(failure.call.text);
            EXPECT_EQ(Evaluate(owner, failure.call).ToString(), "null");
            std::vector<testing::Matcher<std::string>> lines;
            for (const std::string& part : failure.loggedBefore)
                lines.push_back(testing::HasSubstr(part));
            lines.push_back(
                testing::AllOf(testing::HasSubstr("$ERR：" + failure.error + "\n"),
                               testing::HasSubstr("runtime:" + failure.argsDesc + ".  handleObj:")));
            EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAreArray(lines));
        }
    }

    static Json At(int x, int y, int z) { return Call("CreatePosition", {x, y, z}); }

private:
    LRObj m_kept;
};

}  // namespace Zorlo::Testing
