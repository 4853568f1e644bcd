/*
 * Checks what hero and chief views add to a unit's view: scale and facing, scaled attach points,
 * the skill animation chance, death, and the events that a chief sends to the interface. Heroes
 * come from the battle that StartFight sets up, while chiefs are built by hand in the fixture.
 * Heard collects events of one id in a list, so it must be called before the action that sends
 * them. Death effects are looked up in the scene by Sparks.
 */
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/view/model/HpBar3D.h"
#include "battle/view/objects/UIChiefObject.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/Unbox.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class UIHeroObjectTest : public ViewObjectTest {
protected:
    UIHeroObject& Hero(LHeroObject& hero) const { return ViewOf<UIHeroObject>(hero); }

    /// A chief of that side with a view of its own; the test battles deploy none.
    std::shared_ptr<UIChiefObject> Chief(LBattleSide side) {
        const auto chief = m_holder.Make<LChiefObject>(m_holder);
        if (!chief->Init(1, "", {0, 0, -3000}, side, *NewHero(GInterface::kFirstChiefId)))
            throw std::logic_error("The chief was refused.");
        auto view = std::make_shared<UIChiefObject>(ViewHolder());
        view->InitObject(chief);
        // Keeps the view alive when a test drops the returned pointer at once, and lets TearDown
        // find it.
        m_chiefs.push_back(view);
        return view;
    }

    UIHeroObjectTest() {
        // Heroes die in sparks.
        ChangeRows("CfgUnitList { Id: 101 DeathEffectId: 1 }");
        Pool("spark", Engine::SceneObject::Create("spark", Engine::SceneObject::Home::Outside));
    }

    /// The death effects that are out in the scene.
    static std::vector<Handle<Engine::SceneObject>> Sparks() {
        std::vector<Handle<Engine::SceneObject>> shown;
        for (Engine::Object* object : Engine::Object::All()) {
            auto* obj = dynamic_cast<Engine::SceneObject*>(object);
            // The pooled template has the same name, so only active objects count as death
            // effects.
            if (obj && obj->Name() == "spark" && obj->IsActiveInHierarchy())
                shown.emplace_back(obj);
        }
        return shown;
    }

    // Destroys each chief's view, even one that a test has already destroyed, so a second Destroy
    // has to do no harm.
    void TearDown() override {
        for (const auto& view : m_chiefs)
            view->Destroy();
    }

    std::vector<std::shared_ptr<UIChiefObject>> m_chiefs;
};

TEST_F(UIHeroObjectTest, AHeroStartsAtItsScaleAndFacingItsWay) {
    // ModelScale is in percent: 120 makes a scale of 1.2 on the node and stretches the attach
    // offsets too.
    ChangeRows(
        "CfgUnitList { Id: 101 ModelScale: 120 }"
        "CfgUnitAttachesList { UnitId: 101 AttachId: AttachHat X: 10 Y: 250 Z: -35 }");
    StartFight();

    UIHeroObject& heroA = Hero(HeroA());
    ExpectNear(heroA.GetSceneNode()->LocalScale(), Engine::Vector3(1.2f));
    // 250 × 1.2 and -35 × 1.2, each cut toward zero.
    EXPECT_EQ(heroA.GetAttachPoint(Config::AttachHat), XVector3(12, 300, -42));

    // Side B faces the other way: 314 hundredths of a radian.
    ASSERT_EQ(HeroB().GetAngle().radian(), 314);
    // 3.14 radians × 180 / π is 179.91 degrees, a little short of a half turn, because the angle
    // is kept in whole hundredths.
    EXPECT_NEAR(Engine::ToEulerDegrees(Hero(HeroB()).GetSceneNode()->LocalRotation()).y, 179.91f, 0.01f);
}

// 100 × 0.53 and 200 × 0.53 come out of float a hair under 53 and 106; the offsets come back to centimetres
// as the logic's vectors do, nudged before the cut, and not a centimetre short.
TEST_F(UIHeroObjectTest, ScaledOffsetsComeBackToCentimetresAsTheLogicsVectorsDo) {
    ChangeRows(
        "CfgUnitList { Id: 101 ModelScale: 53 }"
        "CfgUnitAttachesList { UnitId: 101 AttachId: AttachHat X: -100 Y: 200 Z: 0 }");
    StartFight();
    // The negative X shows that the nudge goes away from zero on both sides: a value just above
    // -53, cut as it is, would give -52.
    EXPECT_EQ(Hero(HeroA()).GetAttachPoint(Config::AttachHat), XVector3(-53, 106, 0));
}

TEST_F(UIHeroObjectTest, AHeroOfAStageWithARowHasTheLowerSkillAnimationThreshold) {
    StartFight();
    EXPECT_EQ(Hero(HeroA()).SkillAnimCondition2(), UIHeroObject::kSkillAnimChanceInStage);

    // Stage 999 has no row. A new view is made after the change, so it takes the general
    // threshold, and the failed lookup logs the error expected below.
    m_holder.StageInfo().m_stageId = 999;
    const auto hero = std::make_shared<UIHeroObject>(ViewHolder());
    hero->InitObject(std::dynamic_pointer_cast<ILBaseObject>(HeroB().shared_from_this()));
    EXPECT_EQ(hero->SkillAnimCondition2(), UIHeroObject::kSkillAnimChance);
    // This view was made by hand over HeroB's logic unit, beside the battle's own, so the test
    // itself has to destroy it.
    hero->Destroy();
    ExpectErrors({"no this copy data"});
}

TEST_F(UIHeroObjectTest, TheSkillAnimationChanceWaitsOutItsCoolDownOnTheViewsClock) {
    StartFight();
    UIHeroObject& hero = Hero(HeroA());
    hero.BeginSkillAnimCD();
    // The answer depends on chance, so a single false could be luck. Twenty in a row show that the
    // cool-down blocks it.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(hero.CheckSkillAnimCondition());

    // 59.9 s and then 60.1 s in all enclose a cool-down of 60 s.
    RunViewTime(59'900);
    EXPECT_TRUE(hero.IsInShowTimeCD());
    RunViewTime(200);
    EXPECT_FALSE(hero.IsInShowTimeCD());
}

TEST_F(UIHeroObjectTest, ADeadHeroTellsItsKeyAndRemovesItsViewAtOnce) {
    // A second hero keeps the battle going.
    StartFight({kInfantry, kInfantry2}, {kInfantry});
    const auto told = Heard(ColdEventId::DestroySkillRange);
    // The key, the place and the view are taken while the hero lives. The shared pointer lets the
    // view be asked about its state after it has been removed.
    const int32_t key = HeroA().GetObjectKey();
    const Engine::Vector3 where = HeroA().GetPosition().ToEngineVector3();
    const std::shared_ptr<UIBaseObject> view = ClientField().GetObjectByKey(key);
    HeroA().DoDeath(true);

    EXPECT_TRUE(view->IsDestroyed());
    ASSERT_THAT(*told, SizeIs(1));
    EXPECT_EQ(Unbox<int32_t>(told->at(0)->data()), key);
    // Its death effect shows where it stood.
    ExpectNear(Sparks().at(0)->GetTransform().Position(), where);
}

TEST_F(UIHeroObjectTest, TheLoseFlagHidesTheModelButKeepsTheView) {
    StartFight();
    HeroA().DestroyView();
    // Unlike a death, this leaves the view in the field under its key. Only the model goes
    // inactive, and the death effect still plays once.
    const std::shared_ptr<UIBaseObject> view = ClientField().GetObjectByKey(HeroA().GetObjectKey());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsDestroyed());
    EXPECT_FALSE(view->sceneObject()->IsActiveSelf());
    EXPECT_THAT(Sparks(), SizeIs(1));
}

TEST_F(UIHeroObjectTest, AModelPartIsFoundByItsPathAndShownOrHidden) {
    StartFight();
    UIHeroObject& hero = Hero(HeroA());
    Engine::SceneObject& weapon = Engine::SceneObject::Create("weapon");
    Engine::SceneObject& hand = Engine::SceneObject::Create("hand");
    // Builds hand under the hero's node and weapon under hand, so "hand/weapon" is a path that
    // starts below that node.
    hand.GetTransform().SetParent(hero.GetSceneNode());
    weapon.GetTransform().SetParent(hand.GetTransform());

    hero.SetModelPart(false, hero, "hand/weapon");
    EXPECT_FALSE(weapon.IsActiveSelf());
    hero.SetModelPart(true, hero, "hand/weapon");
    EXPECT_TRUE(weapon.IsActiveSelf());
    // The path fails at its last part. The hand, which does match, must not be hidden in its
    // place.
    hero.SetModelPart(false, hero, "hand/shield");
    EXPECT_TRUE(hand.IsActiveSelf());
}

TEST_F(UIHeroObjectTest, OnlyTheLocalPlayersChiefFlashesTheScreenWhenHit) {
    StartFight();
    // The local player's side is read from the stage and not assumed, so the test holds for either
    // side.
    const LBattleSide own = m_holder.StageInfo().GetRoleSide();
    const LBattleSide other = own == LBattleSide::ASide ? LBattleSide::BSide : LBattleSide::ASide;
    const auto flashes = Heard(ColdEventId::ShowBeAttackEffect);

    // The other side's chief is hit first, while the list is still empty, so the one flash at the
    // end can only come from the player's own chief.
    Chief(other)->PlayBehurtEffect("");
    EXPECT_THAT(*flashes, IsEmpty());
    Chief(own)->PlayBehurtEffect("");
    EXPECT_THAT(*flashes, SizeIs(1));
}

TEST_F(UIHeroObjectTest, OnlyAChiefTellsTheInterfaceOfItsFirstHealth) {
    StartFight();
    const auto told = Heard(ColdEventId::ChangeChiefHp);
    HeroA().SendInitHp();
    EXPECT_THAT(*told, IsEmpty());

    const auto chief = Chief(LBattleSide::BSide);
    // The event starts in the logic unit, which is reached through the view's shadow object.
    std::dynamic_pointer_cast<LFightObject>(chief->GetShadowObject())->SendInitHp();
    ASSERT_THAT(*told, SizeIs(1));
    EXPECT_EQ(Unbox<LBattleSide>(told->at(0)->param1()), LBattleSide::BSide);
    EXPECT_EQ(Unbox<int32_t>(told->at(0)->param2()), 100);
    EXPECT_EQ(Unbox<int32_t>(told->at(0)->param3()), 100);
}

TEST_F(UIHeroObjectTest, AChiefHasNoBarAndHandsItsModelBackAtOnce) {
    // The death and body times are set so that a view that waited for them would still show its
    // model after the single frame stepped below.
    ChangeRows("CfgUnitList { Id: 30001 DeathAnimTime: 0.5 BodyFlowTime: 1.0 }");
    StartFight();
    const auto chief = Chief(LBattleSide::ASide);
    const Handle<Engine::SceneObject> model = chief->sceneObject();
    EXPECT_FALSE(model->GetComponentInChildren<HpBar3D>(true));

    chief->Destroy();
    StepFrames(1);
    // The model may be gone altogether or only inactive, so the handle is tested before it is
    // used.
    EXPECT_FALSE(model && model->IsActiveInHierarchy());
}

}  // namespace
}  // namespace Zorlo::Testing
