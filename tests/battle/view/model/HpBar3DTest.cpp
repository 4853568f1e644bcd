/*
 * Checks HpBar3D by the sizes, positions and pictures that it gives to the parts of a bar. The
 * fixture packs two small pictures and the tables that lead to them, and Bar builds a template
 * whose children the component finds by name. A test calls Init first, as it fixes the lengths
 * that later updates work from, then UpdateHpAnger or UpdateAnger, and steps frames where the
 * anger bar glides.
 */
#include "assets/AssetsFixture.h"
#include "battle/view/model/HpBar3D.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "support/NearVectors.h"
#include "support/Tables.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;
using Engine::SpriteRenderer;

class HpBar3DTest : public AssetsFixture {
protected:
    HpBar3DTest() {
        // The pictures differ in size, 2 and 3 pixels, so a test can tell from the width of a
        // sprite which one was loaded.
        Package("icons.asset", {{"uisystem/battle/atlas/infantry.png", PngOf(2, 2)},
                                {"uisystem/battle/atlas/bg_a.png", PngOf(3, 3)}});
        Start();
        // Only 61 and 66 lead to a resource that exists. The others give 99, which has no row, so
        // picking the wrong parameter would show as a missing picture.
        LoadConfig(R"(
            CfgBattleSysParamsList { Id: 61 ValueInt: 11 }
            CfgBattleSysParamsList { Id: 62 ValueInt: 99 }
            CfgBattleSysParamsList { Id: 63 ValueInt: 99 }
            CfgBattleSysParamsList { Id: 64 ValueInt: 99 }
            CfgBattleSysParamsList { Id: 66 ValueInt: 12 })");
        LoadLanguage(R"(
            CfgResourceList { Id: 11 Path: "battle" Name: "infantry" }
            CfgResourceList { Id: 12 Path: "battle" Name: "bg_a" })");
    }

    static SpriteRenderer& Part(std::string name, SceneObject& bar, glm::vec2 size = {1, 0.1f}) {
        SceneObject& part = SceneObject::Create(std::move(name));
        part.GetTransform().SetParent(bar.GetTransform());
        // Off centre on purpose: Init has to bring the soldier bar's x to 0 and keep its y of 0.3.
        part.GetTransform().SetLocalPosition({0.2f, 0.3f, 0});
        auto& sprite = part.AddComponent<SpriteRenderer>();
        sprite.drawMode = Engine::SpriteDrawMode::Tiled;
        sprite.size = size;
        return sprite;
    }

    /// A bar template with all five parts; its anger bar is 1 long.
    HpBar3D& Bar() {
        SceneObject& bar = SceneObject::Create("bar");
        // The handles belong to the bar built last; another call moves them on to the new one's
        // parts.
        m_hp = Part("HpValue", bar);
        m_bg = Part("HpBg", bar);
        m_anger = Part("Anger", bar);
        m_icon = Part("ArmyIcon", bar);
        m_iconBg = Part("ArmyBg", bar);
        return bar.AddComponent<HpBar3D>();
    }

    // The left end of a sprite as drawn, from its centre, length and scale. A bar at 0 with 0.72 ×
    // 0.9375 = 0.675 ends at -0.3375.
    static float Left(const Handle<SpriteRenderer>& sprite) {
        const Engine::Transform& part = sprite->GetTransform();
        return part.LocalPosition().x - sprite->size.x * part.LocalScale().x / 2;
    }

    Handle<SpriteRenderer> m_hp;
    Handle<SpriteRenderer> m_bg;
    Handle<SpriteRenderer> m_anger;
    Handle<SpriteRenderer> m_icon;
    Handle<SpriteRenderer> m_iconBg;
};

// One cell per thousand soldiers, at least three, in a bar that always shows 0.675 long.
TEST_F(HpBar3DTest, TheCellsComeFromTheArmysStrength) {
    struct Case {
        int32_t soldiers;
        float width;
        float scale;
    };
    // Each cell is 0.18 long and a started thousand counts in full: 3001 soldiers need four cells,
    // 0.72, which a scale of 0.675 ÷ 0.72 = 0.9375 brings to the fixed length.
    for (const Case c :
         {Case{2500, 0.54f, 1.25f}, {3001, 0.72f, 0.9375f}, {10000, 1.8f, 0.375f}, {0, 0.54f, 1.25f}}) {
        SCOPED_TRACE(c.soldiers);
        HpBar3D& bar = Bar();
        bar.Init({0, 1, 0}, Config::ArmyInfantry, LBattleSide::BSide, c.soldiers, 0);
        EXPECT_FLOAT_EQ(m_hp->size.x, c.width);
        EXPECT_FLOAT_EQ(m_hp->size.y, 0.08f);
        EXPECT_EQ(m_bg->size, m_hp->size);
        EXPECT_FLOAT_EQ(m_hp->GetTransform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(m_bg->GetTransform().LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(c.width * c.scale, 0.675f);
        ExpectNear(m_hp->GetTransform().LocalPosition(), {0, 0.3f, 0});
        ExpectNear(bar.GetTransform().LocalPosition(), {0, 1, 0});
        bar.Owner().DestroyNow();
    }
}

TEST_F(HpBar3DTest, TheSoldierBarKeepsItsLeftEnd) {
    HpBar3D& bar = Bar();
    bar.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::ASide, 4000, 0);
    const float left = Left(m_hp);
    EXPECT_FLOAT_EQ(left, -0.3375f);
    bar.UpdateHpAnger(0.5f, 0, true);
    // Half of 0.72 is left. Drawn it is 0.3375 long, so its centre moves to the left by half of
    // the lost length, 0.16875, while the background keeps its full size.
    EXPECT_FLOAT_EQ(m_hp->size.x, 0.36f);
    EXPECT_FLOAT_EQ(m_hp->GetTransform().LocalPosition().x, -0.16875f);
    EXPECT_FLOAT_EQ(Left(m_hp), left);
    EXPECT_FLOAT_EQ(m_bg->size.x, 0.72f);
}

TEST_F(HpBar3DTest, AngerGlidesAndSnapsOnceTheGapIsSmall) {
    HpBar3D& bar = Bar();
    bar.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::ASide, 1000, 0);
    EXPECT_EQ(m_anger->size.x, 0);
    bar.UpdateAnger(1, false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(m_anger->size.x, 0.05f);
    EXPECT_FLOAT_EQ(Left(m_anger), -0.5f);
    // Each frame closes a twentieth of the gap. After 58 frames 0.95^58, about 0.051, is left; the
    // 59th would leave 0.0485, and there the bar snaps to its target.
    StepFrames(57);
    EXPECT_LT(m_anger->size.x, 1);
    StepFrames(1);
    EXPECT_EQ(m_anger->size.x, 1);
    EXPECT_FLOAT_EQ(Left(m_anger), -0.5f);

    // A new value during a glide first jumps to the last target, and glides on from there.
    bar.UpdateAnger(0.2f, false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(m_anger->size.x, 0.96f);
    bar.UpdateAnger(0.6f, false);
    StepFrames(1);
    // From the old target 0.2, not from the 0.96 shown before, a twentieth of the way to 0.6 is
    // 0.02.
    EXPECT_FLOAT_EQ(m_anger->size.x, 0.22f);
    bar.UpdateAnger(0.1f, true);
    EXPECT_FLOAT_EQ(m_anger->size.x, 0.1f);
}

TEST_F(HpBar3DTest, APooledBarTakesTheFullAngerFromItsFirstSetUp) {
    HpBar3D& bar = Bar();
    bar.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::ASide, 1000, 0.5f);
    EXPECT_FLOAT_EQ(m_anger->size.x, 0.5f);
    bar.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::ASide, 1000, 0.25f);
    // A quarter of the template's length of 1. Measuring again from the 0.5 that the first use
    // left behind would give 0.125.
    EXPECT_FLOAT_EQ(m_anger->size.x, 0.25f);
}

TEST_F(HpBar3DTest, SideAShowsItsOwnIconBackgroundAndOtherTypesKeepTheTemplatesIcon) {
    HpBar3D& a = Bar();
    a.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::ASide, 1000, 0);
    ASSERT_TRUE(m_icon->sprite);
    EXPECT_EQ(m_icon->sprite->rect.z, 2);
    ASSERT_TRUE(m_iconBg->sprite);
    EXPECT_EQ(m_iconBg->sprite->rect.z, 3);

    HpBar3D& b = Bar();
    b.Init({0, 0, 0}, Config::ArmyPass, LBattleSide::BSide, 0, 0);
    // Part gives its sprites no picture, so an empty one means that Init left the template's as it
    // was.
    EXPECT_FALSE(m_icon->sprite);
    EXPECT_FALSE(m_iconBg->sprite);
}

TEST_F(HpBar3DTest, ABarFacesTheMainCameraOnce) {
    SceneObject& eye = SceneObject::Create("camera");
    eye.SetTag(std::string(Engine::kMainCameraTag));
    eye.AddComponent<Engine::Camera>();
    eye.GetTransform().SetRotation(Engine::FromEulerDegrees({40, 0, 0}));
    HpBar3D& bar = Bar();
    bar.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::BSide, 1000, 0);
    EXPECT_GT(std::abs(glm::dot(bar.GetTransform().Rotation(), eye.GetTransform().Rotation())), 1 - 1e-6f);
    eye.GetTransform().SetRotation(Engine::kNoRotation);
    StepFrames(1);
    // A bar that followed the camera would have turned back to no rotation with it.
    EXPECT_NE(bar.GetTransform().Rotation(), Engine::kNoRotation);
}

TEST_F(HpBar3DTest, ABarWithoutItsSoldierSpriteSaysSoAndStaysAsItIs) {
    SceneObject& bare = SceneObject::Create("bar");
    auto& bar = bare.AddComponent<HpBar3D>();
    bar.Init({0, 0, 0}, Config::ArmyInfantry, LBattleSide::ASide, 1000, 0);
    ExpectErrors({"3D HpBar Init Error ! SpriteRenderer is null"});
    // Updates and frames after the failed Init have to cope with the absent parts as well.
    bar.UpdateHpAnger(0.5f, 0.5f, false);
    StepFrames(1);
    EXPECT_EQ(bar.HpValue(), glm::vec2(0));
}

}  // namespace
}  // namespace Zorlo::Testing
