/// A real fight on which the battle built-ins are called from scripts, by the first hero of side A unless a
/// test names another owner. Scripts name heroes with `units`: Call("units", {Text("A0"), Text("B2")}) is a
/// table of the first hero of side A and the third of side B, and `none` answers nothing. `keep` notes a
/// value, and a table of units as it stands.
#pragma once

#include "battle/units/objects/LHeroObject.h"
#include "config/proto/Units.pb.h"
#include "script/values/XTable.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

class LScriptHldBattleTest : public BattleTest {
protected:
    using Failures = std::vector<std::pair<Json, std::vector<std::string>>>;

    LScriptHldBattleTest() {
        Define("keep", [this](const BuiltinCall& call) {
            const auto units = As<XTable<LFightObject>>(call.args[0].GetObject());
            m_kept.push_back(units ? LRObj(std::make_shared<XTable<LFightObject>>(units->GetAll()))
                                   : LRObj::ParseFrom(call.args[0]));
        });
        Define("none", [](const BuiltinCall&) {});
        Define("units", [this](const BuiltinCall& call) {
            const auto units = std::make_shared<XTable<LFightObject>>();
            for (const LRV& name : call.args)
                units->AddValue(Shared(Hero(*name.GetString())));
            call.rc.Finish(units);
        });
    }

    LHeroObject& Hero(std::string_view name) const {
        const size_t place = static_cast<size_t>(name.at(1) - '0');
        return name.at(0) == 'A' ? HeroA(place) : HeroB(place);
    }

    /// What `keep` was given in a script of these statements.
    std::vector<LRObj> Kept(const Body& body, LScriptObject* owner = nullptr) {
        Play(owner ? *owner : HeroA(), {{"init", body}});
        return TakeKept();
    }

    /// What `keep` was given since the last call.
    std::vector<LRObj> TakeKept() { return std::exchange(m_kept, {}); }

    /// What the call answers in a script of its own; undefined if it answers nothing or ends the tag.
    LRObj Evaluate(const Json& call, LScriptObject* owner = nullptr) {
        const std::vector<LRObj> kept = Kept({Call("keep", {call})}, owner);
        return kept.empty() ? LRObj() : kept.front();
    }

    /// The unit ids of the table that the call answers, in its order.
    UnitIds Found(const Json& call, LScriptObject* owner = nullptr) { return IdsOf(Evaluate(call, owner)); }

    static UnitIds IdsOf(const LRObj& units) {
        UnitIds ids;
        for (const std::shared_ptr<LFightObject>& unit : units.GetValue<XTable<LFightObject>>()->GetAll())
            ids.push_back(unit->GetUnitId());
        return ids;
    }

    /// Each call ends its tag, with these errors.
    void ExpectFailures(const Failures& cases, LScriptObject* owner = nullptr) {
        for (const auto& [call, errors] : cases) {
            SCOPED_TRACE(call.text);
            Play(owner ? *owner : HeroA(), {{"init", {call, Call("trace", {Text("went on")})}}});
            EXPECT_EQ(TakeOutput(), Trace{});
            ExpectErrors(errors);
        }
    }

    static Json Units(const std::vector<std::string_view>& names) {
        std::vector<Json> args;
        for (const std::string_view name : names)
            args.push_back(Text(name));
        return Call("units", args);
    }

    static Json At(int x, int z) { return Call("CreatePosition", {x, 0, z}); }
    static Json Circle(int x, int z, int radius) { return Call("CreateScope", {3, At(x, z), radius}); }
    static Json FullScreen() { return Call("CreateScope", {-1, At(0, 0)}); }

private:
    std::vector<LRObj> m_kept;
};

}  // namespace Zorlo::Testing
