/// The battle on which the skill built-ins are tried. HeroA(1) has no skills at all.
#pragma once

#include <fmt/format.h>

#include "battle/units/targets/LFightScope.h"
#include "config/proto/BattleEnums.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {

inline Json At(int x, int z) { return Call("CreatePosition", {x, 0, z}); }

class SkillBuiltinTest : public BattleTest {
protected:
    explicit SkillBuiltinTest(View view = View::None) : BattleTest(view) {
        // Stores the argument that a script passes to keep, which is how the result of a built-in
        // gets out of the script and into the C++ test.
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
        ChangeRows("CfgUnitList { Id: 103 HSkill: [0] HSkillFirst: [0] HSkillOrder: [0] }");
        LineUp({kInfantry, kInfantry3}, {kInfantry});
    }

    // Wraps the call in keep and plays it as the owner's init tag, so the value is there when Play
    // returns.
    LRObj Evaluate(LScriptObject& owner, const Json& call) {
        Play(owner, {{"init", {Call("keep", {call})}}});
        // Taking the value also empties m_kept, so a later call that ends its tag before keep
        // yields an empty value and not this one.
        return std::exchange(m_kept, {});
    }

    std::string Answer(const Json& call) { return Evaluate(HeroA(), call).ToString(); }

    /// Its kind, origin, size and heading: "ScopeRect (100, 0, 200) r0 200x600 a314".
    std::string Area(const Json& call) {
        const auto scope = Evaluate(HeroA(), call).GetValue<LFightScope>();
        if (!scope)
            return "none";
        const XVector3 origin = scope->GetOriginalPoint();
        return fmt::format("{} ({}, {}, {}) r{} {}x{} a{}", Config::ECScopeType_Name(scope->GetScopeType()),
                           origin.x, origin.y, origin.z, scope->GetRadius(), scope->GetWidth(),
                           scope->GetHeight(), scope->GetForwardAngle().radian());
    }

    /// Each call ends its tag with those errors.
    void ExpectFailures(LScriptObject& owner,
                        const std::vector<std::pair<Json, std::vector<std::string>>>& cases) {
        for (const auto& [call, errors] : cases) {
            SCOPED_TRACE(call.text);
            // The trace follows the call in the same tag, so empty output shows that the call
            // ended the tag and did not merely log an error.
            Play(owner, {{"init", {call, Call("trace", {Text("went on")})}}});
            EXPECT_EQ(TakeOutput(), Trace{});
            ExpectErrors(errors);
        }
    }

    LRObj m_kept;
};

}  // namespace Zorlo::Testing
