/*
 * Checks how the views of bullets are shown and handed back: the arrow with its shadow and trail,
 * the beam drawn as a line, and the shots of single soldiers. Ordinary bullets are created in the
 * logic's field and their view is looked up from there, while soldiers' shots are built by hand
 * and stepped with OnRun. Config rows are changed before StartFight, and the views are made after
 * it. Counts of active copies then tell whether a pooled part is in use or was given back.
 */
#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/view/army/ArmyViewFixture.h"
#include "battle/view/objects/UIBulletObject.h"
#include "battle/view/objects/UILineBulletObject.h"
#include "battle/view/objects/UISpecBulletObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/Layers.h"
#include "framework/core/events/GameEventArgs.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class UIBulletViewsTest : public ArmyViewTest {
protected:
    // Creates the bullet on the logic side for HeroA; the tests reach its view through ViewOf.
    std::shared_ptr<LBulletObject> Shoot(XVector3 from) {
        return Field().CreateBullet(nullptr, &HeroA(), kBullet, kNormalAttack, from, LDirectionType::FORWARD,
                                    1000, Config::AttachNone, 5000, 0);
    }

    /// A shot of the first soldier of side A.
    std::shared_ptr<UISpecBulletObject> SpecShot(XVector3 target, int32_t delay) {
        // The shot is not created by the field, so a test has to call its OnRun itself. Init
        // succeeds only if the soldier's skill leads to a bullet, which is why the tests set the
        // CfgSkillList row first.
        auto shot = std::make_shared<UISpecBulletObject>(ViewHolder());
        // ASSERT_TRUE would not compile here, as it returns without a value; a failed Init is
        // reported and the shot is still returned.
        EXPECT_TRUE(shot->Init(SoldierA(), target, 1000, 500, delay));
        return shot;
    }
};

TEST_F(UIBulletViewsTest, ABulletsPartsGoBackOnceEachAfterTheirOwnTimes) {
    // The trail's 500 ms run from the view's destruction: it must still be there after 0.4 s and
    // be gone after 0.6 s.
    ChangeRows(
        "CfgBattleBulletList { BulletId: 1 TrailEffect: 2 }"
        "CfgEffectList { EffectId: 2 TemplateName: \"trail\" TimeoutMs: 500 }");
    StartFight();
    const auto bullet = Shoot(HeroA().GetPosition());
    auto& view = ViewOf<UIBulletObject>(*bullet);
    EXPECT_EQ(ActiveCopies("arrowshadow"), 1);
    view.CreateTrailingEffect(kBullet);
    const Handle<Engine::SceneObject> trail = view.GetTrailingEffect();
    ASSERT_TRUE(trail);
    EXPECT_TRUE(trail->GetTransform().IsWithin(view.GetSceneNode()->GetTransform()));
    EXPECT_EQ(trail->Layer(), Engine::NameToLayer("SceneEffect"));
    // The handles to trail and model are taken before Destroy, so that both parts can be followed
    // after the view has let go of them.
    const Handle<Engine::SceneObject> model = view.sceneObject();

    view.Destroy();
    EXPECT_TRUE(view.IsDestroyed());
    EXPECT_EQ(ActiveCopies("arrowshadow"), 0);
    // The trail leaves the model's hierarchy, since the two are given back at different times.
    EXPECT_FALSE(trail->GetTransform().IsWithin(model->GetTransform()));
    // The model stays for its ending: the looping part is switched off and the death part on.
    EXPECT_FALSE(model->GetTransform().Find("loop")->Owner().IsActiveSelf());
    EXPECT_TRUE(model->GetTransform().Find("death")->Owner().IsActiveSelf());

    StepFrames(24);  // 0.4 s
    EXPECT_TRUE(trail && trail->IsActiveInHierarchy());
    StepFrames(12);  // 0.6 s
    // The handle may be empty by now if the trail was destroyed rather than pooled; either way
    // counts as gone.
    EXPECT_FALSE(trail && trail->IsActiveInHierarchy());
    EXPECT_TRUE(model->IsActiveInHierarchy());
    StepFrames(90);  // 2.1 s
    EXPECT_FALSE(model->IsActiveInHierarchy());

    // Taken again by another bullet, nothing of the first bullet hands it back.
    const auto second = Shoot(HeroA().GetPosition());
    // 150 frames are 2.5 s, longer than the 2.1 s within which the first bullet's model went back,
    // so a leftover timer of the first would show here.
    StepFrames(150);
    EXPECT_EQ(ActiveCopies("arrowshadow"), 1);
    EXPECT_EQ(ActiveCopies("arrow"), 1);
    // Destroying the old view a second time must not hand back the arrow that the second bullet
    // now uses.
    view.Destroy();
    EXPECT_EQ(ActiveCopies("arrow"), 1);
}

TEST_F(UIBulletViewsTest, ALobbedBulletFliesItsOwnArcAndIsPutBackOnItByTheLogicsMoves) {
    StartFight();
    const XVector3 from = HeroA().GetPosition();
    const auto bullet = Field().CreateBullet(nullptr, &HeroA(), kBullet, kNormalAttack, from,
                                             LDirectionType::PARABOLA, 1000, Config::AttachNone, 5000, 0);
    auto& view = ViewOf<UIBulletObject>(*bullet);
    // The start travels as the event's data and the target, 1000 units or 10 m ahead, as the first
    // parameter.
    const auto lob = std::make_shared<GameEventArgs>(ColdEventId::Bullet_SetParabolanMove, from);
    lob->SetParam1(from + XVector3(0, 0, 1000));
    lob->SetParam2(200);
    lob->SetParam3(1000);
    bullet->SendEvent(ColdEventId::Bullet_SetParabolanMove, lob);
    const GameObjCtrl& ctrl = *view.sceneObject()->GetComponent<GameObjCtrl>();
    EXPECT_TRUE(ctrl.IsParabolaMoving());
    ExpectNear(view.GetSceneNode()->Position(), from.ToEngineVector3());

    // The logic's move places the model where the logic has the bullet, and does not glide.
    const auto move = BattleEventArgs_SetSmoothMove::New(m_holder);
    move->m_fromPos = from;
    move->m_toPos = from + XVector3(0, 150, 300);
    // A time of 100 is given on purpose: other views would glide for that long, but this one must
    // be at the target with no frame stepped in between.
    move->m_diffTime = 100;
    bullet->SendEvent(ColdEventId::BaseObject_SetSmoothMove, move);
    ExpectNear(view.GetSceneNode()->Position(), move->m_toPos.ToEngineVector3());
    EXPECT_FALSE(ctrl.IsSmoothMoving());
    EXPECT_EQ(view.GetPosition(), move->m_toPos);
}

TEST_F(UIBulletViewsTest, ATrailWithoutTimeGoesAtOnce) {
    ChangeRows(
        "CfgBattleBulletList { BulletId: 1 TrailEffect: 2 }"
        "CfgEffectList { EffectId: 2 TemplateName: \"trail\" TimeoutMs: 0 }");
    StartFight();
    auto& view = ViewOf<UIBulletObject>(*Shoot(HeroA().GetPosition()));
    view.CreateTrailingEffect(kBullet);
    const Handle<Engine::SceneObject> trail = view.GetTrailingEffect();
    view.Destroy();
    // No frame is stepped after Destroy, so a trail handed back by a timer would fail here.
    EXPECT_FALSE(trail && trail->IsActiveInHierarchy());
}

TEST_F(UIBulletViewsTest, ABeamStretchesFromItsOwnerToTheBulletAtTheBulletsHeight) {
    // The row's BulletType of 2 makes the field's view a UILineBulletObject, and the model name
    // leads to the template pooled below.
    ChangeRows("CfgBattleBulletList { BulletId: 1 BulletType: 2 BulletModelName: \"beam\" }");
    Engine::SceneObject& beam = Engine::SceneObject::Create("beam", Engine::SceneObject::Home::Outside);
    Engine::SceneObject& line = Engine::SceneObject::Create("line");
    line.GetTransform().SetParent(beam.GetTransform());
    auto& shared = Engine::Object::Create<Engine::Material>();
    line.AddComponent<Engine::LineRenderer>().sharedMaterials.emplace_back(shared);
    // The template has to be in the pool before the bullet is shot, because the view takes its
    // model when it is made.
    Pool("beam", beam);
    StartFight();

    // On the ground the bullet is 300 and 400 units from the hero, which makes a beam of 500 units
    // or 5 m.
    const auto bullet = Shoot(HeroA().GetPosition() + XVector3(300, 150, 400));
    auto& view = ViewOf<UILineBulletObject>(*bullet);
    view.OnRun(100);
    Engine::LineRenderer& drawn = *view.GetLineRenderer();
    const XVector3 from = HeroA().GetPosition();
    const XVector3 to = bullet->GetPosition();
    // The start takes x and z from the owner but y from the bullet, so the beam runs level.
    Testing::ExpectNear(drawn.positions[0], XVector3(from.x, to.y, from.z).ToEngineVector3());
    Testing::ExpectNear(drawn.positions[1], to.ToEngineVector3());
    const float length = (to - XVector3(from.x, to.y, from.z)).magnitude() / 100;
    // The beam's own copy of the material, which no other beam shares.
    const Engine::Material& material = *drawn.sharedMaterials.front();
    EXPECT_NE(&material, &shared);
    // x holds the scale along the beam and z its offset. For the 5 m here they are 5 and -5, so
    // the texture repeats once per metre instead of being stretched.
    const glm::vec4 scaleOffset = material.TextureScaleOffset(Engine::Material::kMainTexture);
    EXPECT_NEAR(scaleOffset.x, length, 1e-4f);
    EXPECT_NEAR(scaleOffset.z, -length, 1e-4f);
    EXPECT_FLOAT_EQ(scaleOffset.w, 1);
}

TEST_F(UIBulletViewsTest, ABeamWithoutItsLineIsLoggedAndDrawsNothing) {
    ChangeRows("CfgBattleBulletList { BulletId: 1 BulletType: 2 }");
    StartFight();
    auto& view = ViewOf<UILineBulletObject>(*Shoot(HeroA().GetPosition()));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("UILineBulletObject could not found line part")));
    // A frame after the failed setup must cope with the absent line renderer.
    view.OnRun(100);
    EXPECT_FALSE(view.GetLineRenderer());
}

TEST_F(UIBulletViewsTest, ASoldiersShotLeavesAfterItsDelayAndLandsWithItsEffect) {
    ChangeRows("CfgSkillList { Id: 1000 BulletId: 1 }");
    StartFight();
    const XVector3 start = SoldierA().GetPosition() + XVector3(0, 100, 0);  // two radii of 50 up
    // The target is 600 units away, more than the height limit of 500, so the limit decides the
    // rise checked below.
    const auto shot = SpecShot(start + XVector3(0, 0, 600), 0);
    const Handle<Engine::SceneObject> arrow = shot->sceneObject();
    EXPECT_EQ(shot->GetPosition(), start);
    // The arrow stays hidden at the soldier until the launch, even with a delay of 0.
    EXPECT_FALSE(arrow->IsActiveSelf());
    EXPECT_EQ(ActiveCopies("arrowshadow"), 0);  // under the hidden arrow

    shot->OnRun(100);
    EXPECT_TRUE(shot->IsLaunched());
    EXPECT_TRUE(arrow->IsActiveSelf());
    EXPECT_EQ(shot->GetMoveCtrl()->GetRiseHeight(), 500);
    // Eleven more steps make 1100 ms, enough for the flight of 1000 ms. The bound lets a shot that
    // never lands fail the check below instead of looping forever.
    for (int32_t frame = 0; frame < 11 && !shot->IsDestroyed(); ++frame)
        shot->OnRun(100);
    EXPECT_TRUE(shot->IsDestroyed());
    EXPECT_EQ(ActiveCopies("spark"), 1);
    EXPECT_EQ(ActiveCopies("arrowshadow"), 0);
    EXPECT_FALSE(arrow->IsActiveInHierarchy());
}

TEST_F(UIBulletViewsTest, AShotWaitsForTheWindUpAndEndsBelowTheGroundFarFromItsTarget) {
    ChangeRows("CfgSkillList { Id: 1000 BulletId: 1 }");
    StartFight();
    // The target lies 20 m below the soldier, so the way there leads through the ground.
    const auto shot = SpecShot(SoldierA().GetPosition() + XVector3(0, -2000, 100), 300);
    shot->OnRun(100);
    EXPECT_FALSE(shot->IsLaunched());
    // The two OnRun steps add up to only 200 of the delay of 300; the wait passes with the battle
    // frames run here.
    RunFrames(3);
    shot->OnRun(100);
    EXPECT_TRUE(shot->IsLaunched());
    for (int32_t frame = 0; frame < 5 && !shot->IsDestroyed(); ++frame)
        shot->OnRun(100);
    EXPECT_TRUE(shot->IsDestroyed());
    EXPECT_EQ(ActiveCopies("spark"), 1);
}

TEST_F(UIBulletViewsTest, OnlyShootersOfEveryThirdColumnScatterASecondEffect) {
    ChangeRows("CfgSkillList { Id: 1000 BulletId: 1 } CfgBattleBulletList { BulletId: 1 SpreadEffect: 1 }");
    StartFight();
    // Columns 0 and 3 are divisible by three and give two sparks, columns 1 and 2 just the one of
    // the landing.
    for (const auto& [column, sparks] :
         {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}}) {
        SoldierA().PosCol = column;
        // The shot starts 100 units above the soldier, so its target is a single unit away and it
        // ends within two steps.
        const auto shot = SpecShot(SoldierA().GetPosition() + XVector3(0, 100, 1), 0);
        // Sparks of the columns before may still be active, so only the increase is compared.
        const int32_t before = ActiveCopies("spark");
        shot->OnRun(100);
        shot->OnRun(100);
        EXPECT_TRUE(shot->IsDestroyed()) << column;
        EXPECT_EQ(ActiveCopies("spark") - before, sparks) << column;
    }
}

TEST_F(UIBulletViewsTest, AShooterWithoutABulletMakesNoShot) {
    StartFight();
    UISpecBulletObject shot(ViewHolder());
    // Without the CfgSkillList row that the other shots rely on, Init finds no bullet, logs it and
    // returns false.
    EXPECT_FALSE(shot.Init(SoldierA(), {}, 1000, 500, 0));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("CfgBullet is null !!!")));
    EXPECT_THAT(ClientField().SpecBulletObjs(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo::Testing
