#include <gtest/gtest.h>

#include <cmath>

#include "battle/view/camera/SkillRangeJudgeMgr.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/objects/UIHeroObject.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/proto/Skills.pb.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo {
namespace {

using Engine::Vector3;

const SkillRangeJudgeMgr& Judge() { return SkillRangeJudgeMgr::Instance(); }

/// A point on the ground `centimetres` from the origin, `degrees` to the right of +z.
Vector3 AtBearing(float centimetres, float degrees) {
    const float radians = degrees / 57.29578f;
    return {std::sin(radians) * centimetres / 100, 0, std::cos(radians) * centimetres / 100};
}

TEST(SkillRangeJudgeMgr, IsInCircleFloorsTheDistanceToWholeCentimetresAndIgnoresHeight) {
    const Vector3 centre{1, 2, 1};
    EXPECT_TRUE(Judge().IsInCircle(centre, 300, {1 + 3.009f, 7, 1}, 0));
    EXPECT_FALSE(Judge().IsInCircle(centre, 300, {1 + 3.01f, 2, 1}, 0));
    EXPECT_TRUE(Judge().IsInCircle(centre, 300, {1, -40, 1 - 3}, 0));
}

TEST(SkillRangeJudgeMgr, IsInRectangleTakesWholeHalfSizesAndCountsItsBorders) {
    struct Case {
        Vector3 unit;
        bool inside;
    };
    // Width 5 along x gives a half width of 2 cm; length 10 along z a half length of 5 cm.
    const Case cases[] = {
        {{0.02f, 0, 0}, true},    {{-0.02f, 9, 0.05f}, true}, {{0.025f, 0, 0}, false},
        {{0, 0, -0.051f}, false}, {{0, 0, 0.049f}, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Judge().IsInRectangle({0, 0, 0}, 5, 10, test.unit, 0), test.inside)
            << test.unit.x << ", " << test.unit.z;
    }
}

TEST(SkillRangeJudgeMgr, IsInSectorOpensItsAngleToEitherSideOfTheDirectionOnTheGround) {
    const Vector3 ahead{0, 0, 1};
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(400, 29), ahead, 0));
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(400, -29), ahead, 0));
    EXPECT_FALSE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(400, 31), ahead, 0));
    // A full opening of 60 would leave a unit at 45 degrees out.
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 60, AtBearing(400, 45), ahead, 0));
    EXPECT_FALSE(Judge().IsInSector({0, 0, 0}, 500, 30, AtBearing(501, 0), ahead, 0));
    // Heights of the unit and of the direction change nothing.
    const Vector3 raised = AtBearing(400, 20) + Vector3(0, 30, 0);
    EXPECT_TRUE(Judge().IsInSector({0, 0, 0}, 500, 30, raised, {0, 5, 1}, 0));
}

TEST(SkillRangeJudgeMgr, IsInSectorWithoutADirectionHoldsOnlyItsCentre) {
    EXPECT_FALSE(Judge().IsInSector({0, 0, 0}, 500, 180, AtBearing(100, 0), {0, 1, 0}, 0));
    EXPECT_TRUE(Judge().IsInSector({1, 0, 1}, 500, 0, {1, 3, 1}, {0, 1, 0}, 0));
}

/// The view of side A's hero, whose body has a radius of 50 cm, drawn wherever a test puts it.
class SkillRangeScopeTest : public Testing::ViewObjectTest {
protected:
    SkillRangeScopeTest() {
        ChangeRows("CfgUnitList { Id: 101 Radius: 50 }");
        EXPECT_TRUE(Deploy());
        m_view = ClientField().GetFightObject(HeroA().GetObjectKey());
        EXPECT_TRUE(m_view && m_view->GetCfgUnit() && m_view->sceneObject());
        m_body = m_view->sceneObject();
        m_log.TakeErrors();
    }

    static Config::CfgBattleSkill Skill(int32_t incidence, int32_t wide, int32_t length, int32_t radius) {
        Config::CfgBattleSkill skill;
        skill.set_incidencetype(incidence);
        skill.set_wide(wide);
        skill.set_length(length);
        skill.set_radius(radius);
        return skill;
    }

    /// Whether the view drawn at `metres` is in the skill's range at the sign position (0, 0, 0).
    bool InScope(const Config::CfgBattleSkill& skill, Vector3 metres, LBattleSide side = LBattleSide::ASide) {
        m_body->GetTransform().SetPosition(metres);
        return Judge().InSkillEffectiveScope({0, 0, 0}, skill, side, m_view.get());
    }

    std::shared_ptr<UIFightObject> m_view;
    Handle<Engine::SceneObject> m_body;
};

TEST_F(SkillRangeScopeTest, ACircleMeetsTheBodyItTouchesWhateverTheHeight) {
    const auto circle = Skill(3, 0, 0, 300);
    EXPECT_TRUE(InScope(circle, {3.5f, 0, 0}));
    EXPECT_FALSE(InScope(circle, {3.51f, 0, 0}));
    EXPECT_TRUE(InScope(circle, {0, 12, -3.5f}));
}

// 2 m wide and 10 m long, from the sign position toward the side's front: its far corners lie at
// (±1, 0, ±10).
TEST_F(SkillRangeScopeTest, ARectangleStretchesAheadOfTheSideAndABodyBesideItMustReachIn) {
    const auto rectangle = Skill(1, 200, 1000, 0);
    EXPECT_TRUE(InScope(rectangle, {0, 0, 5}));
    EXPECT_TRUE(InScope(rectangle, {1, 0, 5}));            // the centre on the border
    EXPECT_TRUE(InScope(rectangle, {1.49f, 0, 5}));        // 49 cm beside the edge
    EXPECT_FALSE(InScope(rectangle, {1.5f, 0, 5}));        // only touching it
    EXPECT_TRUE(InScope(rectangle, {1.35f, 0, 10.35f}));   // 49.5 cm from the corner
    EXPECT_FALSE(InScope(rectangle, {1.36f, 0, 10.36f}));  // 50.9 cm from it
    EXPECT_TRUE(InScope(rectangle, {1.5f, 0, 10}));        // level with the far edge, 50 cm from the corner
    EXPECT_FALSE(InScope(rectangle, {0, 0, -5}));
    EXPECT_TRUE(InScope(rectangle, {0, 0, -5}, LBattleSide::BSide));
}

TEST_F(SkillRangeScopeTest, OtherShapesAndViewsWithoutABodyRowFindNobody) {
    for (const int32_t shape : {0, 2, 4})
        EXPECT_FALSE(InScope(Skill(shape, 1000, 1000, 1000), {0, 0, 1})) << shape;
    const auto circle = Skill(3, 0, 0, 300);
    EXPECT_FALSE(Judge().InSkillEffectiveScope({0, 0, 0}, circle, LBattleSide::ASide, nullptr));
    UIHeroObject bare(ViewHolder());
    bare.SetSceneObject(*m_body);
    EXPECT_FALSE(Judge().InSkillEffectiveScope({0, 0, 0}, circle, LBattleSide::ASide, &bare));
}

}  // namespace
}  // namespace Zorlo
