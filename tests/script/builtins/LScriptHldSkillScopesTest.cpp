#include "script/builtins/LScriptHldSkillTest.h"

namespace Zorlo::Testing {
namespace {

/// Each skill has a target row of its own shape: the general attack a circle of 5000, and then a band of
/// 100 that the row moves 300 ahead, a rectangle 200 wide and 600 long, a sector of 500 and 60 degrees, and
/// the whole field.
class LScriptHldSkillScopesTest : public SkillBuiltinTest {
protected:
    LScriptHldSkillScopesTest() {
        ChangeRows(R"(
            CfgSkillTargetList { Id: 2 IncidenceType: ScopeStraight Radius: 100 ScopePosZ: 300 }
            CfgSkillTargetList { Id: 3 IncidenceType: ScopeRect Wide: 200 Length: 600 }
            CfgSkillTargetList { Id: 4 IncidenceType: ScopeSector Radius: 500 Point: 60 }
            CfgSkillTargetList { Id: 5 IncidenceType: ScopeFullScreen }
            CfgSkillList { Id: 1001 SkillTargetId: 2 }
            CfgSkillList { Id: 1002 SkillTargetId: 3 AttackDistance: 900 AtkType: AtkTypeReleased }
            CfgSkillList { Id: 1003 SkillTargetId: 4 }
            CfgSkillList { Id: 1004 SkillTargetId: 5 })");
        StartFight();
        HeroA().SetPosition({100, 0, 200});
    }

    void Face(int32_t xRadian) { HeroA().SetAngle(XAngle(xRadian)); }
};

// 314 hundredths of a radian are 179.91 degrees, which look back; 550 are 315.13, which look ahead.
TEST_F(LScriptHldSkillScopesTest, AnAttackAreaTakesItsRowsShapeWhereTheOwnerFaces) {
    struct Case {
        int32_t angle;
        Json call;
        std::string area;
    };
    const std::vector<Case> cases = {
        {314, Call("GetSkillAttackScope", {kNormalAttack}), "ScopeCircle (100, 0, 200) r5000 0x0 a0"},
        {314, Call("GetSkillAttackScope", {kSkill2}), "ScopeRect (100, 0, 200) r0 200x600 a314"},
        {314, Call("GetSkillAttackScope", {kSkill3}), "ScopeSector (100, 0, 200) r500 0x0 a314"},
        {314, Call("GetSkillAttackScope", {kBigSkill}), "ScopeFullScreen (0, -999999, 0) r999999 0x0 a0"},
        {314, Call("GetSkillAttackScope", {kSkill1}), "ScopeStraight (100, 0, -100) r100 0x0 a0"},
        {0, Call("GetSkillAttackScope", {kSkill1}), "ScopeStraight (100, 0, 500) r100 0x0 a0"},
        {550, Call("GetSkillAttackScope", {kSkill1}), "ScopeStraight (100, 0, 500) r100 0x0 a0"},
        {314, Call("GetSkillAttackScope", {kSkill1, At(-50, 70)}), "ScopeStraight (-50, 0, 70) r100 0x0 a0"},
        // The owner's place, given as a place, is not the owner's.
        {0, Call("GetSkillAttackScope", {kSkill1, At(100, 200)}), "ScopeStraight (100, 0, 200) r100 0x0 a0"},
    };
    for (const Case& shape : cases) {
        Face(shape.angle);
        EXPECT_EQ(Area(shape.call), shape.area) << shape.angle << " " << shape.call.text;
    }
    ExpectErrors({});
}

TEST_F(LScriptHldSkillScopesTest, ASectorOpensAsItsRowSays) {
    Face(0);
    const auto sector = Evaluate(HeroA(), Call("GetSkillAttackScope", {kSkill3})).GetValue<LFightScope>();
    // 30 degrees to either side, 400 away.
    EXPECT_TRUE(sector->CrossPosRadius({100 + 190, 0, 200 + 346}, 0));
    EXPECT_FALSE(sector->CrossPosRadius({100 + 210, 0, 200 + 335}, 0));
}

TEST_F(LScriptHldSkillScopesTest, AnAreaOfAnUnknownShapeHoldsNobodyButTheScriptGoesOn) {
    // The skill keeps its row, but its target row is read anew.
    ChangeRows("CfgSkillTargetList { Id: 3 IncidenceType: ScopeUndefined }");
    EXPECT_EQ(Area(Call("GetSkillAttackScope", {kSkill2})), "ScopeUndefined (0, -999999, 0) r0 0x0 a0");
    ExpectErrors({});
}

TEST_F(LScriptHldSkillScopesTest, ACasterAreaReachesAsFarAsTheSkill) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {Call("GetSkillCasterScope", {kSkill1}), "ScopeStraight (100, 0, 200) r200 0x0 a0"},
        {Call("GetSkillCasterScope", {kSkill2}), "ScopeFullScreen (0, -999999, 0) r999999 0x0 a0"},
        {Call("GetSkillCasterScopeByIndex", {1}), "ScopeStraight (100, 0, 200) r200 0x0 a0"},
        {Call("GetSkillCasterScopeByIndex", {4}), "ScopeFullScreen (0, -999999, 0) r999999 0x0 a0"},
        {Call("GetSkillCasterScopeByIndex", {0}), "ScopeCircle (100, 0, 200) r200 0x0 a0"},
        {Call("GetSkillCasterScopeByIndex", {2}), "ScopeCircle (100, 0, 200) r900 0x0 a0"},
    };
    for (const auto& [call, area] : cases)
        EXPECT_EQ(Area(call), area) << call.text;
}

// The heading of 30 degrees is 52 hundredths of a radian, along (0.5, 0, 0.87) once each is rounded to
// hundredths; a third of 10 m along it is (1.67, 0, 2.9) m, rounded again.
TEST_F(LScriptHldSkillScopesTest, APartOfARectangleIsASliceOfItsLengthInSinglePrecision) {
    const Json rectangle = Call("CreateScope", {1, At(1000, 2000), 200, 1000, 30});
    const std::vector<std::pair<Json, std::string>> cases = {
        {Call("GetPartOfScope", {rectangle, 1, 3}), "ScopeRect (1000, 0, 2000) r0 200x333 a52"},
        {Call("GetPartOfScope", {rectangle, 2, 3}), "ScopeRect (1167, 0, 2290) r0 200x333 a52"},
        {Call("GetPartOfScope", {Call("CreateScope", {1, At(0, 0), 300, 900, 0}), 2, 3}),
         "ScopeRect (0, 0, 300) r0 300x300 a0"},
        {Call("GetPartOfScope", {Call("CreateScope", {3, At(0, 0), 900}), 2, 3}),
         "ScopeUndefined (0, -999999, 0) r0 0x0 a0"},
    };
    for (const auto& [call, area] : cases)
        EXPECT_EQ(Area(call), area) << call.text;
}

TEST_F(LScriptHldSkillScopesTest, AnAreaThatCannotBeMadeEndsTheTag) {
    const Json rectangle = Call("CreateScope", {1, At(0, 0), 300, 900, 0});
    ExpectFailures(
        HeroA(),
        {
            {Call("GetSkillAttackScope"), {"Handle_GetSkillAttackScope failed, args not exist"}},
            {Call("GetSkillCasterScope"), {"Handle_GetSkillCasterScope, args is null"}},
            {Call("GetSkillCasterScopeByIndex"), {"$ERR：GetSkillCasterScopeByIndex "}},
            {Call("GetSkillCasterScopeByIndex", {8}),
             {"Handle_GetSkillCasterScopeByIndex skill not found by index:INDEX_TYPE_DEATH"}},
            {Call("GetSkillCasterScopeByIndex", {7}),
             {"Handle_GetSkillCasterScopeByIndex skill not found by index:7"}},
            {Call("GetPartOfScope", {rectangle, 1}), {"Handle_GetPartOfScope failed, args not exist"}},
            {Call("GetPartOfScope", {5, 1, 2}), {"scope can not be null"}},
            {Call("GetPartOfScope", {rectangle, 1, 0}), {"$ERR：GetPartOfScope "}},
            {Call("GetPartOfScope", {Call("CreateScope", {9, At(0, 0), 100}), 1, 2}),
             {"Handle_GetPartOfScope Error, undefined attack scope type"}},
        });
    ExpectFailures(
        HeroA(1),
        {{Call("GetSkillAttackScope", {kSkill1}),
          {"Skill List is null", "Handle_GetSkillAttackScope_Real skill not found by skillId:1001"}},
         {Call("GetSkillCasterScope", {kSkill1}),
          {"Skill List is null", "Handle_GetSkillCasterScope_Real skill not found by skillId:1001"}}});

    // The skills of the next battle are made of the rows as they are then.
    ChangeRows("CfgSkillList { Id: 1003 SkillTargetId: 9 }");
    StartFight();
    // The heroes that have the skill complain as their skills are made.
    ExpectErrors(std::vector<std::string>(4, "Skill Init Error ! SkillTargetID is not exist. skillID:1003"));
    ExpectFailures(HeroA(), {{Call("GetSkillAttackScope", {kSkill3}),
                              {"Handle_GetSkillAttackScope_Real SkillTarget not found by SkillTargetId:9"}}});
    ExpectFailures(Field(), {{Call("GetSkillAttackScope", {kSkill1}), {"fightObj can not be null"}},
                             {Call("GetSkillCasterScope", {kSkill1}), {"$ERR：GetSkillCasterScope "}}});
}

}  // namespace
}  // namespace Zorlo::Testing
