/*
 * Checks where a plain object stands, which way it faces and whether it can be seen, by its own
 * getters and by the events its view receives. Each test spawns a monster or takes the two heroes,
 * attaches a ViewLog, gives orders and compares the trace. Turns and timed showings need further
 * runs to finish.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/ObjectTests.h"

namespace Zorlo::Testing {
namespace {

class LBaseObjectTest : public ObjectTest {
protected:
    LBaseObjectTest() { StartFight(); }
};

TEST_F(LBaseObjectTest, AnObjectIsInItsNewPlaceAtOnceHoweverItsViewGetsThere) {
    const auto unit = Spawn(kMonster, {1, 2, 3});
    ViewLog view(*unit);
    // The unit already stands here, yet the view is told again.
    unit->SetPosition({1, 2, 3});
    unit->SetSmoothMove(unit->GetPosition(), {40, 0, 50}, 300);

    EXPECT_EQ(view.Take(), (Trace{"124 (1,2,3)", "125 (1,2,3) (40,0,50) 300"}));
    EXPECT_EQ(unit->GetPosition(), XVector3(40, 0, 50));
    EXPECT_EQ(unit->GetBirthPosition(), XVector3(1, 2, 3));
    EXPECT_EQ(unit->ToString(),
              "battleSide:ASide template:model unitId:301 unitType:UtMonster objectKey: 13000001");
}

TEST_F(LBaseObjectTest, WithoutATurningSpeedItFacesAPointAtOnce) {
    const auto unit = Spawn(kMonster);
    ViewLog view(*unit);
    unit->LookAt({300, 0, 400}, LBaseObject::kOwnTurnSpeed);
    EXPECT_EQ(unit->GetAngle().radian(), 64);  // atan(3 / 4) = 0.6435
    // A heading has a length of 100, so the 3-4-5 triangle gives 60 and 80.
    EXPECT_EQ(unit->forward(), XVector3(60, 0, 80));

    // Neither this call nor SetAngle below adds a line to the trace.
    unit->LookAt({0, 500, 0}, LBaseObject::kTurnAtOnce);  // Straight up has no heading.
    unit->SetAngle(XAngle(64));
    unit->LookTo(XAngle(-157));
    EXPECT_EQ(view.Take(), (Trace{"122 (300,0,400)", "123 -157"}));
}

TEST_F(LBaseObjectTest, ATurnTakesTheShorterWayAndEndsWithAnyOtherHeading) {
    const auto unit = Spawn(kMonster);
    unit->LookTo(XAngle(18));
    ViewLog view(*unit);

    // From 10 to 350 degrees, at one a millisecond: through 5, 0 and -10.
    unit->LookTo(XAngle(611), 1);
    // The third run has time for far more than the 10 degrees left and stops at the target, so the
    // fourth reports nothing.
    for (const int32_t timeMS : {5, 5, 100, 100})
        unit->OnRun(timeMS);
    EXPECT_EQ(view.Take(), (Trace{"123 9 smooth", "123 0 smooth", "123 -17 smooth"}));
    // Lived time grows by 100 with each of the four runs, not by the 210 ms passed in.
    EXPECT_EQ(unit->GetAddupLivedTimeMS(), 400);

    // From 351 to 89 degrees, at its own two a millisecond: -9 + 20 = 11 degrees.
    unit->UpdateCurrAttr(LObjectAttr::ATTR_TURN_ANGLE, 2);
    unit->LookAt({100, 0, 0}, LBaseObject::kOwnTurnSpeed);
    unit->OnRun(10);
    // Turning at once drops the unfinished turn, so the run after it adds no step.
    unit->LookAt({0, 0, -100}, LBaseObject::kTurnAtOnce);
    unit->OnRun(10);
    EXPECT_EQ(view.Take(), (Trace{"123 19 smooth", "122 (0,0,-100)"}));
    EXPECT_EQ(unit->GetAngle().radian(), 314);
}

TEST_F(LBaseObjectTest, AHiddenObjectShowsItselfForATimeOrForGood) {
    ViewLog own(HeroA());
    ViewLog enemy(HeroB());
    for (LHeroObject* hero : {&HeroA(), &HeroB()}) {
        hero->SetVisible(false, 0);
        hero->SetVisible(true, 300);
        // Hiding doesn't cut short a showing that still has time to run, hence no second "false"
        // below.
        hero->SetVisible(false, 0);
    }
    EXPECT_EQ(own.Take(), (Trace{"121 false", "121 true"}));
    EXPECT_EQ(enemy.Take(), (Trace{"121 false", "120 false", "121 true", "120 true"}));

    // A time of 0 replaces the 300 ms with no limit: after three frames HeroA is hidden again and
    // HeroB isn't.
    HeroB().SetVisible(true, 0);
    RunFrames(2);
    EXPECT_TRUE(HeroA().IsVisible());
    RunFrames(1);
    EXPECT_FALSE(HeroA().IsVisible());
    EXPECT_TRUE(HeroB().IsVisible());
}

}  // namespace
}  // namespace Zorlo::Testing
