#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/skills/LBaseMotion.h"
#include "battle/units/skills/MotionId.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/objects/UIChiefObject.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/Unbox.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class UIBaseObjectTest : public ViewObjectTest {
protected:
    void SetUp() override {
        ChangeRows("CfgUnitList { Id: 101 DeathAnimTime: 0.5 BodyFlowTime: 1.0 }");
        StartFight();
    }

    UIHeroObject& Hero() const { return ViewOf<UIHeroObject>(HeroA()); }
    static GameObjCtrl& ModelOf(const UIBaseObject& view) {
        return *view.sceneObject()->GetComponent<GameObjCtrl>();
    }

    template <class Record, class Fill>
    void Send(LBaseObject& obj, ColdEventId eventId, Fill fill) {
        const auto args = Record::Take(m_holder);
        fill(*args);
        obj.SendEvent(eventId, args);
    }
};

TEST_F(UIBaseObjectTest, APlacementMovesTheModelAtOnceAndTellsTheInterfaceInMetres) {
    const auto told = Heard(ColdEventId::BattleClient_ObjSetPosition);
    HeroA().SetPosition({250, 0, -1200});

    EXPECT_EQ(Hero().GetPosition(), XVector3(250, 0, -1200));
    ExpectNear(Hero().GetSceneNode()->Position(), {2.5f, 0, -12});
    ASSERT_THAT(*told, SizeIs(1));
    EXPECT_EQ(Unbox<int32_t>(told->at(0)->data()), HeroA().GetObjectKey());
    ExpectNear(Unbox<Engine::Vector3>(told->at(0)->param1()), {2.5f, 0, -12});
}

TEST_F(UIBaseObjectTest, ASmoothMoveOfAHeroTellsWhereFromWhereToAndHowLong) {
    const auto told = Heard(ColdEventId::BattleClient_ObjSmoothMove);
    Send<BattleEventArgs_SetSmoothMove>(HeroA(), ColdEventId::BaseObject_SetSmoothMove, [](auto& args) {
        args.m_fromPos = {0, 0, -1000};
        args.m_toPos = {100, 0, -900};
        args.m_diffTime = 300;
    });

    EXPECT_EQ(Hero().GetPosition(), XVector3(100, 0, -900));
    EXPECT_TRUE(ModelOf(Hero()).IsSmoothMoving());
    ASSERT_THAT(*told, SizeIs(1));
    ExpectNear(Unbox<Engine::Vector3>(told->at(0)->param1()), {0, 0, -10});
    ExpectNear(Unbox<Engine::Vector3>(told->at(0)->param2()), {1, 0, -9});
    EXPECT_EQ(Unbox<int32_t>(told->at(0)->param3()), 300);

    // The battle's move lasts as long at any speed; a replay's view shows it at the replay's speed.
    m_holder.ServerAgency().ChangeVideoSpeed(4);
    Send<BattleEventArgs_SetSmoothMove>(HeroA(), ColdEventId::BaseObject_SetSmoothMove,
                                        [](auto& args) { args.m_diffTime = 300; });
    ASSERT_THAT(*told, SizeIs(2));
    EXPECT_EQ(Unbox<int32_t>(told->at(1)->param3()), 75);
}

TEST_F(UIBaseObjectTest, ASizeIsInPercentAndATurnToTheSameAngleChangesNothing) {
    HeroA().SetSize(150);
    ExpectNear(Hero().GetSceneNode()->LocalScale(), Engine::Vector3(1.5f));

    // The hero faces its own logic angle already.
    const float yaw = Engine::ToEulerDegrees(Hero().GetSceneNode()->LocalRotation()).y;
    Send<BattleEventArgs_LookTo>(HeroA(), ColdEventId::BaseObject_LookTo,
                                 [&](auto& args) { args.m_targetAngle = HeroA().GetAngle(); });
    EXPECT_FALSE(ModelOf(Hero()).IsSmoothRotating());
    EXPECT_NEAR(Engine::ToEulerDegrees(Hero().GetSceneNode()->LocalRotation()).y, yaw, 0.001f);
}

TEST_F(UIBaseObjectTest, AMotionPicksItsStateButAChiefPlaysNone) {
    Hero().ChangeMotion(1, MotionId::MOTION_MOVE);
    EXPECT_EQ(ModelOf(Hero()).StateNameHash(), LBaseMotion::MOTIOIN_HASH_MOVE);
    Hero().PlayAnimation(1, LBaseMotion::MOTIOIN_HASH_ATTACK, 0.1f);
    EXPECT_EQ(ModelOf(Hero()).StateNameHash(), LBaseMotion::MOTIOIN_HASH_ATTACK);

    const auto chief = m_holder.Make<LChiefObject>(m_holder);
    ASSERT_TRUE(chief->Init(1, "", {0, 0, -3000}, LBattleSide::ASide, *NewHero(GInterface::kFirstChiefId)));
    const auto view = std::make_shared<UIChiefObject>(ViewHolder());
    view->InitObject(chief);
    view->ChangeMotion(1, MotionId::MOTION_MOVE);
    view->PlayAnimation(1, LBaseMotion::MOTIOIN_HASH_ATTACK, 0.1f);
    EXPECT_EQ(ModelOf(*view).StateNameHash(), 0);
    // Nor does it sink once dead.
    view->ChangeMotion(1, MotionId::MOTION_DEATH);
    EXPECT_FALSE(view->IsPlayingDieAnimation());
    view->Destroy();
}

// What the animator does at once tells how the view asked for the motion: a cross-fade starts at once, a
// plain switch shows the new state at once, and a deferred request leaves everything as it was until the
// model's next update.
TEST_F(UIBaseObjectTest, AMotionCrossFadesAtOnceUnlessTheUnitIdlesOnOrItWins) {
    auto& clip = Engine::Object::Create<Engine::AnimationClip>();
    clip.loop = true;
    auto& controller = Engine::Object::Create<Engine::AnimatorController>();
    for (const char* name : {"wait", "run", "victory"})
        controller.states.push_back({.name = name, .clip = clip});
    controller.clips = {clip};
    UIHeroObject& hero = Hero();
    const Engine::Animator& animator = *ModelOf(hero).GetAnimator();
    ModelOf(hero).GetAnimator()->controller = controller;

    // A walk after anything: a cross-fade, at once.
    hero.UpdateBaseState(LBaseState::STATE_MOVE, MotionId::MOTION_MOVE, 1);
    ASSERT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.GetNextStateInfo().shortNameHash, LBaseMotion::MOTIOIN_HASH_MOVE);

    // Idling after idling waits for the model's update.
    hero.UpdateBaseState(LBaseState::STATE_IDLE, MotionId::MOTION_MOVE, 1);
    hero.UpdateBaseState(LBaseState::STATE_IDLE, MotionId::MOTION_IDLE, 1);
    EXPECT_EQ(animator.GetNextStateInfo().shortNameHash, LBaseMotion::MOTIOIN_HASH_MOVE);

    // The victory switches at once, without a fade.
    hero.UpdateBaseState(LBaseState::STATE_WIN, MotionId::MOTION_WIN, 1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetCurrentStateInfo().shortNameHash, LBaseMotion::MOTIOIN_HASH_WIN);

    // Idling after the victory is no steady idle: a cross-fade, at once.
    hero.UpdateBaseState(LBaseState::STATE_IDLE, MotionId::MOTION_IDLE, 1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.GetNextStateInfo().shortNameHash, LBaseMotion::MOTIOIN_HASH_IDLE);
}

TEST_F(UIBaseObjectTest, ADeadBodyGoesToTheWorldLayerAfterItsDeathTime) {
    const Handle<Engine::SceneObject> body = Hero().sceneObject();
    Hero().ChangeMotion(1, MotionId::MOTION_DEATH);
    EXPECT_TRUE(Hero().IsPlayingDieAnimation());
    EXPECT_FALSE(ModelOf(Hero()).IsSmoothMoving());

    RunViewTime(450);
    EXPECT_EQ(body->Layer(), Engine::NameToLayer("SceneObjs"));
    RunViewTime(100);
    EXPECT_EQ(body->Layer(), Engine::NameToLayer("SceneWorld"));
}

TEST_F(UIBaseObjectTest, WithoutADeathTimeTheBodyStaysWhereItFell) {
    ChangeRows("CfgUnitList { Id: 101 DeathAnimTime: 0 }");
    StartFight();
    const Handle<Engine::SceneObject> body = Hero().sceneObject();
    Hero().ChangeMotion(1, MotionId::MOTION_DEATH);
    RunViewTime(3000);
    EXPECT_EQ(body->Layer(), Engine::NameToLayer("SceneObjs"));
}

// A performer's view must not put its timers among the logic's: the battle would then go otherwise when it
// is displayed. Its body waits for the solo's end, like the solo's other views.
TEST_F(UIBaseObjectTest, AViewInARunningSoloKeepsItsTimersOnTheViewsClock) {
    const Handle<Engine::SceneObject> body = Hero().sceneObject();
    TimeAxis axis = TimeAxis::StrictAxis;
    SoloMgr& solos = m_root.SoloMgr();
    const int32_t solo =
        solos.TryStartSolo(std::dynamic_pointer_cast<LScriptObject>(HeroA().shared_from_this()), 5000, axis);
    ASSERT_TRUE(solos.IsActive());
    DropUnshownParts();
    Hero().ChangeMotion(1, MotionId::MOTION_DEATH);

    RunViewTime(1000);
    EXPECT_EQ(body->Layer(), Engine::NameToLayer("SceneObjs"));

    solos.TryStopSolo(solo);
    RunViewTime(600);
    EXPECT_EQ(body->Layer(), Engine::NameToLayer("SceneWorld"));
}

/// Whether the view's own handler is still on a hub: a hub refuses a second registration of an equal one.
struct ListenerProbe : UIHeroObject {
    static bool Hears(LBaseObject& hub, UIBaseObject& view) {
        const EventListener placement = Bind<&ListenerProbe::SetPosition>(view);
        if (!hub.RegisterEvent(ColdEventId::BaseObject_SetPosition, placement))
            return true;
        hub.UnregisterEvent(ColdEventId::BaseObject_SetPosition, placement);
        return false;
    }
    static bool Hears(RootHolder& hub, UIFightObject& view) {
        const EventListener end = Bind<&UIFightObject::OnBattleEnd>(view);
        if (!hub.RegisterEvent(ColdEventId::Battle_end, end))
            return true;
        hub.UnregisterEvent(ColdEventId::Battle_end, end);
        return false;
    }
};

TEST_F(UIBaseObjectTest, ADestroyedViewLeavesEveryHubAndHearsNothingMore) {
    const auto view = ClientField().GetFightObject(HeroA().GetObjectKey());
    ASSERT_TRUE(ListenerProbe::Hears(HeroA(), *view));
    ASSERT_TRUE(ListenerProbe::Hears(m_root, *view));
    const auto told = Heard(ColdEventId::BattleClient_ObjSetPosition);
    view->Destroy();
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_EQ(view->GetShadowObject(), nullptr);
    EXPECT_FALSE(ListenerProbe::Hears(HeroA(), *view));
    EXPECT_FALSE(ListenerProbe::Hears(m_root, *view));

    HeroA().SetPosition({100, 0, 0});
    HeroA().SetSize(200);
    EXPECT_THAT(*told, IsEmpty());
    EXPECT_EQ(view->GetPosition(), XVector3(0, 0, -1000));
    view->Destroy();
}

TEST_F(UIBaseObjectTest, AReplayAtTwiceTheSpeedHandsADeadHeroBackInHalfItsDeathAndSinkingTimes) {
    ChangeRows("CfgUnitList { Id: 101 DeathAnimTime: 0.6 BodyFlowTime: 1.4 }");
    StartFight();
    m_holder.ServerAgency().ChangeVideoSpeed(2);
    const Handle<Engine::SceneObject> body = Hero().sceneObject();
    Hero().Destroy();

    Clock().SetStep(std::chrono::milliseconds(100));
    StepFrames(9);
    EXPECT_TRUE(body && body->IsActiveSelf());
    StepFrames(2);
    EXPECT_FALSE(body && body->IsActiveInHierarchy());
}

// At four times the speed the pool has the body back before its death time is over, and may hand it to
// the next unit: the late timer must leave that unit's model alone.
TEST_F(UIBaseObjectTest, ABodyThatThePoolHandedOutAgainIsNotSunkByItsFormerView) {
    ChangeRows("CfgUnitList { Id: 101 DeathAnimTime: 0.6 BodyFlowTime: 1.4 }");
    StartFight();
    m_holder.ServerAgency().ChangeVideoSpeed(4);
    const Handle<Engine::SceneObject> body = Hero().sceneObject();
    Hero().ChangeMotion(1, MotionId::MOTION_DEATH);
    Hero().Destroy();

    Clock().SetStep(std::chrono::milliseconds(100));
    StepFrames(6);
    ASSERT_FALSE(body->IsActiveSelf());
    const std::string key =
        BattleObjectExt::GetCacheUnitTemplate(ViewHolder(), LBattleSide::ASide, Config::UtHero, "model");
    ASSERT_EQ(BattleObjectExt::TakeObjInstance(key), body);

    RunViewTime(800);
    EXPECT_EQ(body->Layer(), Engine::NameToLayer("SceneObjs"));
}

TEST_F(UIBaseObjectTest, UnderTheBattleCameraADeadBodySinksIntoTheGround) {
    // The test battle has no bundles for the camera's post-processing, and its scene no solo mask.
    ClientField().InitBattleSceneCamera(LBattleSide::ASide);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("no bundles"), HasSubstr("BattleMask is null")));
    ASSERT_TRUE(ClientField().GetBattleCamera());
    const Handle<Engine::SceneObject> body = Hero().sceneObject();
    Hero().ChangeMotion(1, MotionId::MOTION_DEATH);

    // 0.5 s of death, then 1.0 - 0.066 s of sinking.
    RunViewTime(550);
    ASSERT_EQ(body->Layer(), Engine::NameToLayer("SceneWorld"));
    Clock().SetStep(std::chrono::milliseconds(100));
    StepFrames(5);
    EXPECT_GT(body->GetTransform().Position().y, -1.5f);
    StepFrames(6);
    EXPECT_NEAR(body->GetTransform().Position().y, -1.5f, 1e-4f);
}

}  // namespace
}  // namespace Zorlo::Testing
