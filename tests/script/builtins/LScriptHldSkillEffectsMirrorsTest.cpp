/*
 * Makes hero mirrors through CreateHeroMirror and checks whose side they are on, which army they
 * lead, how long they stay on the field and which arguments are refused.
 */
#include "script/builtins/LScriptHldSkillEffectsFixture.h"

namespace Zorlo::Testing {
namespace {

class LScriptHldSkillEffectsMirrorsTest : public SkillEffectsTest {
protected:
    LScriptHldSkillEffectsMirrorsTest() { StartFight(); }
};

TEST_F(LScriptHldSkillEffectsMirrorsTest, AMirrorHasAnArmyOfItsOwnWithTheHerosPresentSoldiersForItsTime) {
    ArmyB().SetSoldierNum(600);
    // `enemy` answers HeroB whoever runs the script, so here HeroB mirrors itself.
    const auto mirror = Made<LHeroObject>(HeroB(), Call("CreateHeroMirror", {Call("enemy"), 3000}));
    EXPECT_NE(mirror, Shared(HeroB()));
    EXPECT_EQ(mirror->GetUnitType(), Config::UtHeroMirror);
    EXPECT_EQ(mirror->GetUnitId(), HeroB().GetUnitId());
    EXPECT_EQ(std::pair(mirror->GetUserId(), mirror->GetBattleSide()), std::pair(2, LBattleSide::BSide));
    EXPECT_EQ(mirror->GetPosition(), XVector3::zero);

    const LArmyObject& army = *mirror->GetArmyObject();
    // Equal hero ids and soldier counts would also hold for a shared army, so the addresses are
    // compared too.
    EXPECT_NE(&army, &ArmyB());
    EXPECT_EQ(std::pair(army.HeroId(), army.soldierNum()), std::pair(HeroB().GetUnitId(), 600));

    // As with the field's other timers, it goes in the frame after its time is up.
    RunFrames(30);
    // 3000 ms are 30 frames of 100 ms: the mirror is still there after the 30th and gone after the
    // 31st.
    EXPECT_TRUE(Field().Contains(*mirror));
    RunFrames(1);
    EXPECT_FALSE(Field().Contains(*mirror));
}

TEST_F(LScriptHldSkillEffectsMirrorsTest, OnlyAHeroWithATimeToLastIsMirrored) {
    const Json bullet = Call("CreateBullet", {kBullet, kSkill1, 0, "null", "null", At(0, 0, 0), 0});
    // In turn: no time to last, no object, an object that is no hero, and a missing time. A bullet
    // is refused with the same errors as null, and each case ends the tag.
    const std::pair<Json, std::vector<std::string>> cases[] = {
        {Call("CreateHeroMirror", {"self", 0}),
         {"Failed to CreateMirror, survivalTimeMS is 0", "Handle_CreateHeroMirror failed to create mirror"}},
        {Call("CreateHeroMirror", {"null", 1000}), {"SrcObj is null!", "EXECUTE_RESULT_UNKNOW"}},
        {Call("CreateHeroMirror", {bullet, 1000}), {"SrcObj is null!", "EXECUTE_RESULT_UNKNOW"}},
        {Call("CreateHeroMirror", {"self"}), {"$ERR：CreateHeroMirror "}},
    };
    for (const auto& [call, errors] : cases) {
        EXPECT_FALSE(GoesOn(HeroA(), {call})) << call.text;
        ExpectErrors(errors);
    }
}

}  // namespace
}  // namespace Zorlo::Testing
