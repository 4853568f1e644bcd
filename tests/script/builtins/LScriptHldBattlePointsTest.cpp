/*
 * Checks the built-ins that answer points on the field and those that tell the view to shake or to
 * show a range. Points are compared as the script's answer. The view's built-ins answer nothing
 * that is looked at here; the fixture listens to their events on the battle's holder and stores
 * what arrives, and the tests read those lists after the script has played.
 */
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/random/LRandom.h"
#include "framework/core/events/Unbox.h"
#include "script/builtins/LScriptHldBattleTest.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A0 stands at (100, 0, 200).
class LScriptHldBattlePointsTest : public LScriptHldBattleTest {
protected:
    LScriptHldBattlePointsTest() {
        StartFight();
        HeroA().SetPosition({100, 0, 200});
        // The four script arguments travel as the event's data and its three parameters, and are
        // stored in that order.
        m_holder.RegisterEvent(ColdEventId::ShakeCamera, [this](const EventPtr& event) {
            m_shakes.push_back({Unbox<int32_t>(event->data()), Unbox<int32_t>(event->param1()),
                                Unbox<int32_t>(event->param2()), Unbox<int32_t>(event->param3())});
        });
        m_holder.RegisterEvent(ColdEventId::ShowCircleEffectiveRange, [this](const EventPtr& event) {
            // An event of another class would be stored as null by this cast.
            m_ranges.push_back(std::dynamic_pointer_cast<BattleEventArgs_ShowCircleEffectiveRange>(event));
        });
    }

    XVector3 Point(const Json& call) { return Evaluate(call).GetVector3(); }

    std::vector<std::vector<int32_t>> m_shakes;
    std::vector<std::shared_ptr<BattleEventArgs_ShowCircleEffectiveRange>> m_ranges;
};

// The heading vector has two decimals: at 45 degrees, 0.79 radians, it is (0.71, 0, 0.70).
TEST_F(LScriptHldBattlePointsTest, APointAheadGoesThatManyMetresAlongTheHeading) {
    // One metre is 100 units of the field. At 45 degrees, 10 metres give x = 100 + 0.71 * 1000 =
    // 810 and z = 200 + 0.70 * 1000 = 900; a negative distance goes backwards.
    const struct {
        float degrees;
        int distance;
        XVector3 point;
    } cases[] = {
        {0, 3, {100, 0, 500}},
        {0, -2, {100, 0, 0}},
        {90, 3, {400, 0, 200}},
        {45, 10, {810, 0, 900}},
    };
    for (const auto& test : cases) {
        HeroA().SetAngle(XAngle::CreateXAngleFromEngineDegree(test.degrees));
        EXPECT_EQ(Point(Call("GetPointInFrontOfMe", {test.distance})), test.point) << test.degrees;
    }
}

TEST_F(LScriptHldBattlePointsTest, ARandomPointDrawsXBeforeZFromTheBattle) {
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(5);
    // The expected draws stand in two statements because C++ does not fix the order in which
    // arguments are evaluated. The bounds are 1000 and -2000, each less and plus 500.
    const int32_t x = random.Range(500, 1500);
    const int32_t z = random.Range(-2500, -1500);
    // Seeding again lets the built-in draw the same two numbers. The y of 7 takes no draw and
    // comes back as it was.
    random.SetSeed(5);
    EXPECT_EQ(Point(Call("GetRandomPointAroundMe", {Call("CreatePosition", {1000, 7, -2000}), 500})),
              XVector3(x, 7, z));
}

TEST_F(LScriptHldBattlePointsTest, TheViewIsToldToShakeAndToShowARange) {
    Kept({Call("ShakeCamera", {1, 15, 300, 2}),
          Call("ShowCircleEffectiveRange", {2, Circle(0, 0, 250), At(30, 40), 1.5})});
    EXPECT_THAT(m_shakes, ElementsAre(ElementsAre(1, 15, 300, 2)));
    ASSERT_EQ(m_ranges.size(), 1u);
    // Side B comes from the 2, the scale of 5 from the radius of 250, and the position from the
    // third argument, not from the circle's centre.
    EXPECT_EQ(m_ranges[0]->m_battleSide, LBattleSide::BSide);
    EXPECT_EQ(m_ranges[0]->m_scale, 5.0f);
    EXPECT_EQ(m_ranges[0]->m_hitPos, XVector3(30, 0, 40));
    EXPECT_EQ(m_ranges[0]->m_time, 1.5f);
}

TEST_F(LScriptHldBattlePointsTest, BadArgumentsEndTheTagAndShowNothing) {
    ExpectFailures({
        {Call("ShakeCamera", {1, 15, 300}), {"Handle_ShakeCamera param error,param must 2 "}},
        {Call("ShakeCamera", {1, 15, 300, 2, 5}), {"Handle_ShakeCamera param error,param must 2 "}},
        {Call("ShowCircleEffectiveRange", {2, Call("none"), At(0, 0), 1}),
         {"rvType is undefined", "ShowCircleEffectiveRange There is no scope to show."}},
        {Call("GetRandomPointAroundMe", {At(0, 0)}), {"$ERR：GetRandomPointAroundMe "}},
    });
    // The call itself is valid here; it fails because the battlefield owns the script.
    ExpectFailures({{Call("GetPointInFrontOfMe", {1}), {"GetPointInFrontOfMe Only an object on the field"}}},
                   &Field());
    EXPECT_THAT(m_shakes, IsEmpty());
    EXPECT_THAT(m_ranges, IsEmpty());
}

}  // namespace
}  // namespace Zorlo::Testing
