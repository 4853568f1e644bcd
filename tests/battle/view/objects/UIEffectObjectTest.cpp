/*
 * Checks where effect views stand, which way they face and how long they last, by loading config
 * rows and reading the scene transforms back. Free effects come straight from the static
 * CreatePureUIEffect; owned ones are made in the logic field, and the test then works on the view
 * that belongs to the logic effect. Both kinds draw on the "flash" object that the fixture pools.
 * Tests with an owner call StartFight first, because the hero and its view come from the running
 * battle.
 */
#include "battle/units/objects/LEffectObject.h"
#include "battle/view/army/ArmyViewFixture.h"
#include "battle/view/objects/UIEffectObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class UIEffectObjectTest : public ArmyViewTest {
protected:
    // The rows differ in just the fields under test: 3 and 4 in their timeout, 5 by a negative
    // timeout and a sorting order, 7 and 8 in their attach point alone, and 9 by being bound to
    // its owner. Attach offsets are in centimetres, so Y: 150 is 1.5 in the scene.
    UIEffectObjectTest() {
        ChangeRows(R"(
            CfgEffectList { EffectId: 3 TemplateName: "flash" TimeoutMs: 1500 }
            CfgEffectList { EffectId: 4 TemplateName: "flash" TimeoutMs: 400 }
            CfgEffectList { EffectId: 5 TemplateName: "flash" TimeoutMs: -1 OrderInLayer: 7 }
            CfgEffectList { EffectId: 6 TemplateName: "flash" TimeoutMs: 1000 Position: AttachBeHit }
            CfgEffectList { EffectId: 7 TemplateName: "flash" TimeoutMs: 1000 Position: AttachBuff UseOwnerAngle: 1 }
            CfgEffectList { EffectId: 8 TemplateName: "flash" TimeoutMs: 1000 Position: AttachBack UseOwnerAngle: 1 }
            CfgEffectList { EffectId: 9 TemplateName: "flash" TimeoutMs: 1000 Position: AttachHat Binding: 1 }
            CfgUnitAttachesList { UnitId: 101 AttachId: AttachBeHit X: 0 Y: 150 Z: 0 }
            CfgUnitAttachesList { UnitId: 101 AttachId: AttachHat X: 10 Y: 250 Z: -30 }
            CfgUnitAttachesList { UnitId: 101 AttachId: AttachBuff InitPosType: PosOffsetOfParent }
            CfgUnitAttachesList { UnitId: 101 AttachId: AttachBack InitPosType: PosOffsetOfParent }
        )");
        Engine::SceneObject& flash = Engine::SceneObject::Create("flash", Engine::SceneObject::Home::Outside);
        Engine::SceneObject& sparks = Engine::SceneObject::Create("sparks");
        sparks.GetTransform().SetParent(flash.GetTransform());
        // This 2 is the template's own order. Effect 5 must replace it with its OrderInLayer of 7,
        // while effect 3 gives no order and must keep it.
        sparks.AddComponent<Engine::ParticleRenderer>().sortingOrder = 2;
        Pool("flash", flash);
    }

    // Goes through the logic field rather than building a view directly, so the view is set up as
    // in a battle. The owner's side becomes the effect's side.
    UIEffectObject& EffectOn(LHeroObject& owner, int32_t effectId, XVector3 position) {
        const auto effect =
            Field().CreateEffect(nullptr, owner, effectId, position, 5000, owner.GetBattleSide(), &owner);
        return ViewOf<UIEffectObject>(*effect);
    }
};

TEST_F(UIEffectObjectTest, AFreeEffectLastsItsTimeUnlessItHasNone) {
    // An effect may end by being destroyed or by going inactive in a pool. Testing the handle
    // before using it lets both count as gone.
    const auto shown = [](const Handle<Engine::SceneObject>& effect) {
        return effect && effect->IsActiveInHierarchy();
    };
    // All three start in the same frame, so one run of frames measures them together.
    const auto longer = UIEffectObject::CreatePureUIEffect(nullptr, 3, {1, 2, 3});
    const auto shorter = UIEffectObject::CreatePureUIEffect(nullptr, 4, {0, 0, 0});
    const auto lasting = UIEffectObject::CreatePureUIEffect(nullptr, 5, {0, 0, 0});
    ASSERT_TRUE(longer && shorter && lasting);
    ExpectNear(longer->GetTransform().Position(), {1, 2, 3});
    EXPECT_EQ(lasting->GetComponentInChildren<Engine::ParticleRenderer>()->sortingOrder, 7);
    EXPECT_EQ(longer->GetComponentInChildren<Engine::ParticleRenderer>()->sortingOrder, 2);

    // The frame counts add up at 60 a second: 21 is 0.35 s, 27 is 0.45 s and 93 is 1.55 s. They
    // close in on the 0.4 s and 1.5 s timeouts from both sides.
    StepFrames(21);  // 0.35 s
    EXPECT_TRUE(shown(shorter));
    StepFrames(6);  // 0.45 s
    EXPECT_FALSE(shown(shorter));
    EXPECT_TRUE(shown(longer));
    StepFrames(66);  // 1.55 s
    EXPECT_FALSE(shown(longer));
    // By now 213 frames, about 3.55 s, have passed. A timeout of -1 means no end, so this effect
    // still shows.
    StepFrames(120);
    EXPECT_TRUE(shown(lasting));
}

TEST_F(UIEffectObjectTest, AFreeEffectKeepsItsPlaceUnderItsParentAndAnUnknownOneIsLogged) {
    Engine::SceneObject& parent = Engine::SceneObject::Create("parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    // The position is taken in world space even with a parent: 1 asked for, less the parent's 5,
    // leaves a local x of -4.
    const auto effect = UIEffectObject::CreatePureUIEffect(nullptr, 3, {1, 0, 0}, parent.GetTransform());
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->GetTransform().IsWithin(parent.GetTransform()));
    ExpectNear(effect->GetTransform().LocalPosition(), {-4, 0, 0});

    // An id without a row gives an empty handle and an error that names the id, so a caller has to
    // test the handle.
    EXPECT_FALSE(UIEffectObject::CreatePureUIEffect(nullptr, 99, {}));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("EffectId is not exist !!! ID:99")));
}

TEST_F(UIEffectObjectTest, AHitEffectSitsAtItsOwnersHitHeightAndABuffDoesNotTurnWithIt) {
    StartFight();
    UIFightObject& hero = ViewOf(HeroA());
    const Engine::Quaternion turned = Engine::FromEulerDegrees({0, 90, 0});
    // The turn is set on the view's node, so the effects below must take their angle from the view
    // and not from the logic unit.
    hero.GetSceneNode()->SetRotation(turned);
    const XVector3 ground = HeroA().GetPosition() + XVector3(100, 0, 0);

    UIEffectObject& hit = EffectOn(HeroA(), 6, ground);
    const Engine::Vector3 hitAt = hit.GetSceneNode()->Position();
    // The place is mixed: x comes from the requested ground point, 1 m to the hero's side, but y
    // is the hero's own height plus the 150 cm of AttachBeHit.
    EXPECT_NEAR(hitAt.x, ground.ToEngineVector3().x, 1e-4f);
    EXPECT_NEAR(hitAt.y, HeroA().GetPosition().ToEngineVector3().y + 1.5f, 1e-4f);
    // Row 6 does not set UseOwnerAngle, yet the effect faces as the hero does. Comparing turned
    // forward vectors avoids comparing quaternions, where q and -q are the same rotation.
    ExpectNear(hit.GetSceneNode()->Rotation() * Engine::Vector3(0, 0, 1), turned * Engine::Vector3(0, 0, 1));

    UIEffectObject& buff = EffectOn(HeroA(), 7, ground);
    // Row 7 asks for the owner's angle just as row 8 does, but AttachBuff keeps the effect facing
    // straight along z. Only the attach point tells the two rows apart.
    ExpectNear(buff.GetSceneNode()->Rotation() * Engine::Vector3(0, 0, 1), {0, 0, 1});
    UIEffectObject& back = EffectOn(HeroA(), 8, ground);
    ExpectNear(back.GetSceneNode()->Rotation() * Engine::Vector3(0, 0, 1), turned * Engine::Vector3(0, 0, 1));
}

TEST_F(UIEffectObjectTest, ABoundEffectRidesOnItsOwnerAtItsAttachPoint) {
    StartFight();
    UIFightObject& hero = ViewOf(HeroA());
    const Engine::Quaternion turned = Engine::FromEulerDegrees({0, 90, 0});
    hero.GetSceneNode()->SetRotation(turned);
    // The point asked for is 5 m away on purpose: a bound effect ignores it and takes its owner's
    // attach point.
    UIEffectObject& hat = EffectOn(HeroA(), 9, HeroA().GetPosition() + XVector3(500, 0, 0));
    const Engine::Transform& node = *hat.GetSceneNode();
    // The hero's model has no bones: the effect hangs on the model, turned with it, at the hat's point.
    EXPECT_TRUE(node.IsWithin(*hero.GetSceneNode()));
    // The offset (10, 250, -30) cm is added along the world axes. The hero's 90 degree turn
    // changes the effect's facing but not this offset.
    ExpectNear(node.Position(),
               Engine::Vector3(HeroA().GetPosition().ToEngineVector3()) + Engine::Vector3(0.1f, 2.5f, -0.3f));
    ExpectNear(node.LocalScale(), Engine::Vector3(1));
    ExpectNear(node.Rotation() * Engine::Vector3(0, 0, 1), turned * Engine::Vector3(0, 0, 1));

    // Moving with the hero.
    hero.GetSceneNode()->SetPosition(hero.GetSceneNode()->Position() + Engine::Vector3(1, 0, 0));
    // Only the view's node moved, so the logic position is still the base and the extra metre
    // shows up as 0.1 + 1 = 1.1.
    ExpectNear(node.Position(),
               Engine::Vector3(HeroA().GetPosition().ToEngineVector3()) + Engine::Vector3(1.1f, 2.5f, -0.3f));
}

TEST_F(UIEffectObjectTest, AnEffectFacingTheCameraTurnsOnTheGroundToLookAwayFromIt) {
    // A main camera already in the scene is used as it is. Otherwise one is made, and the tag is
    // what makes it the main one.
    Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) {
        Engine::SceneObject& eye = Engine::SceneObject::Create("eye");
        eye.SetTag(std::string(Engine::kMainCameraTag));
        camera = eye.AddComponent<Engine::Camera>();
    }
    // The camera stands 3 across, 5 up and 4 ahead of the effect: it turns its back to it on the ground.
    Engine::SceneObject& effect = Engine::SceneObject::Create("flash");
    // From camera to effect is (-3, -5, -4). Without the height that is (-3, 0, -4), of length 5,
    // which gives the forward vector (-0.6, 0, -0.8). The up vector stays upright because the
    // height is dropped.
    effect.GetTransform().SetPosition(camera->GetTransform().Position() - Engine::Vector3(3, 5, 4));
    UIEffectObject::LookAtCamera(effect.GetTransform());
    const Engine::Quaternion rotation = effect.GetTransform().Rotation();
    ExpectNear(rotation * Engine::Vector3(0, 0, 1), {-0.6f, 0, -0.8f});
    ExpectNear(rotation * Engine::Vector3(0, 1, 0), {0, 1, 0});
}

TEST_F(UIEffectObjectTest, AScriptTurnsAnEffectThroughItsInterface) {
    StartFight();
    UIEffectObject& effect = EffectOn(HeroA(), 3, HeroA().GetPosition());
    // Scripts reach an effect by its key through the client field and see just the interface, so
    // the test takes the same way.
    auto* script = dynamic_cast<IUIEffectObject*>(ClientField().GetObjectByKey(effect.GetObjectKey()).get());
    ASSERT_NE(script, nullptr);
    // The last argument is the turn about the vertical axis, in degrees.
    script->InitOther(3, 1, kNormalAttack, 1, 45);
    EXPECT_NEAR(Engine::ToEulerDegrees(effect.GetSceneNode()->LocalRotation()).y, 45, 1e-3f);
    EXPECT_EQ(script->GetObjectKey(), effect.GetObjectKey());
    // Zero means "leave the angle alone" and not "turn back to 0", so the 45 degrees from the
    // first call remain.
    script->InitOther(3, 1, kNormalAttack, 1, 0);
    EXPECT_NEAR(Engine::ToEulerDegrees(effect.GetSceneNode()->LocalRotation()).y, 45, 1e-3f);
}

}  // namespace
}  // namespace Zorlo::Testing
