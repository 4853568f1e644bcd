/*
 * Drives the real view holder of the displayed battle and checks what it puts into the engine's
 * scene: timers, robots, range circles, the battle camera and the speed of temporary effects. Most
 * tests choose the sync mode first, then call the holder or the client field directly or send an
 * event through the view, and read the result from scene objects. The objects are held by handles
 * that turn empty once the object is destroyed, which is how the tests see that something has
 * gone. Destroying takes effect as frames are stepped, so a StepFrames comes before such checks.
 */
#include "battle/flow/BattleMode.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/ViewHolderFixture.h"
#include "battle/view/robot/BattleAIRobot.h"
#include "battle/view/robot/BattleAIRobotMgr.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/Scene.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/XObject.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::SceneObject;

class UIHolderTest : public Testing::ViewHolderTest {
protected:
    UIHolderTest() {
        // The circle's template carries a renderer with a material, because the tests read the
        // side's colour back from that material.
        Package("fx.asset",
                {{"fx/circle.mat", R"({"shader": "Transparent"})"},
                 {"Circler.template",
                  R"({"components": [{"type": "MeshRenderer", "materials": ["fx/circle.mat"]}]})"},
                 {"MainCameraProfile.asset", R"({"type": "PostProcessProfile"})"},
                 {"PostProcessResources.asset", R"({"type": "PostProcessResources"})"}});
        Start();
    }

    static RootHolder& Root() { return View().Root(); }
    static BattleClientField& ClientField() { return View().ClientField(); }

    static void ShowCircle(LBattleSide side) {
        // The position is in hundredths of a scene unit: 250 and -400 come out as 2.5 and -4. The
        // height of 0 comes out as 0.1, which lifts the circle off the ground.
        auto circle = std::make_shared<BattleEventArgs_ShowCircleEffectiveRange>();
        circle->m_battleSide = side;
        circle->m_scale = 3;
        circle->m_hitPos = {250, 0, -400};
        circle->m_time = 0.5f;
        View().SendEvent(ColdEventId::ShowCircleEffectiveRange, circle);
    }

    // Roots are listed in the order they were made, so this has to be called right after the
    // object of interest appears and before another root is created.
    static Handle<SceneObject> NewestRoot() { return Engine::Scene::Roots().back(); }

    /// An effect whose animator and particles the controller will drive.
    static SceneObject& Effect() {
        SceneObject& effect = SceneObject::Create("Effect");
        effect.AddComponent<Engine::Animator>();
        effect.AddComponent<Engine::ParticleSystem>();
        return effect;
    }
    static float AnimatorSpeed(const SceneObject& obj) { return obj.GetComponent<Engine::Animator>()->speed; }
    static float ParticleSpeed(const SceneObject& obj) {
        return obj.GetComponent<Engine::ParticleSystem>()->simulationSpeed;
    }

    static void BeginReplayAt(float speed) {
        Root().SetSyncMode(BattleMode::ClientReplay);
        Root().ServerAgency().ChangeVideoSpeed(speed);
    }
};

TEST_F(UIHolderTest, TheDisplayedBattlesViewTimersOutliveItUntilTheNextBegins) {
    RootHolder& root = Root();
    root.DoBegin();
    int fired = 0;
    // Each OnRun below passes 100, the timer's own interval, so four runs are more than enough for
    // it to come due.
    View().timerMgr().RegisterTimer(
        100, [&fired] { ++fired; }, 0);
    root.DoEnd();
    for (int frame = 0; frame < 4; ++frame)
        View().OnRun(100);
    EXPECT_GT(fired, 0);

    // The next DoBegin is what drops the old timers, not DoEnd. The count is taken after it, so
    // whatever fired earlier does not matter.
    root.DoBegin();
    const int beforeBegin = fired;
    for (int frame = 0; frame < 4; ++frame)
        View().OnRun(100);
    EXPECT_EQ(fired, beforeBegin);
    root.DoEnd();
}

TEST_F(UIHolderTest, AComputerPlayedOpponentGetsItsRobotAsTheFightBeginsUntilTheBattleEnds) {
    RootHolder& root = Root();
    root.DoBegin();
    ClientField().PrepareClientField();
    auto opponent = std::make_shared<LBattlePlayer>(root.LogicHolder());
    opponent->m_userID = 99;
    opponent->m_battleSide = LBattleSide::BSide;
    View().StageInfo().AddPlayer(opponent);
    const auto beginFight = [] {
        View().SendEvent(std::make_shared<GameEventArgs>(ColdEventId::EmbattleEnd));
    };

    // The opponent still has its default m_aiId here, which marks a human player, so the same
    // event makes no robot. Only the id set below changes the outcome.
    beginFight();
    EXPECT_THAT(View().AIRobotMgr().Robots(), IsEmpty());
    opponent->m_aiId = 2;
    beginFight();
    ASSERT_THAT(View().AIRobotMgr().Robots(), SizeIs(1));
    EXPECT_EQ(View().AIRobotMgr().Robots()[0]->BattleSide(), LBattleSide::BSide);

    root.DoEnd();
    EXPECT_THAT(View().AIRobotMgr().Robots(), IsEmpty());
}

TEST_F(UIHolderTest, ACircleMarkerShowsWhoseRangeItIsAndGoesAfterItsTime) {
    ClientField().PrepareClientField();
    ShowCircle(LBattleSide::ASide);
    const Handle<SceneObject> own = NewestRoot();
    EXPECT_EQ(own->GetTransform().LocalPosition(), Engine::Vector3(2.5f, 0.1f, -4));
    EXPECT_EQ(own->GetTransform().LocalScale(), Engine::Vector3(3));
    const auto tintOf = [](Handle<SceneObject> circle) {
        return circle->GetComponent<Engine::Renderer>()->MaterialInstance()->GetColor(
            Engine::Material::kTintColor);
    };
    EXPECT_EQ(tintOf(own), (Engine::Color{0, 127, 127, 1}));

    ShowCircle(LBattleSide::BSide);
    const Handle<SceneObject> other = NewestRoot();
    EXPECT_EQ(tintOf(other), (Engine::Color{1, 0, 0, 1}));

    // A frame is a sixtieth of a second. After 20 frames 0.33 s have passed, less than the
    // circle's 0.5 s, and after 40 frames 0.67 s, so both must be gone.
    StepFrames(20);
    EXPECT_TRUE(own && other);
    StepFrames(20);
    EXPECT_FALSE(own || other);
}

TEST_F(UIHolderTest, ABattleThatAttacksLandHasNoViewsToShow) {
    Root().SetSyncMode(BattleMode::AttackLand);
    ClientField().PrepareClientField();
    // The roots are counted after the field is prepared, so that only an object made by the circle
    // event could change the number.
    const size_t roots = Engine::Scene::Roots().size();
    ShowCircle(LBattleSide::ASide);
    EXPECT_EQ(Engine::Scene::Roots().size(), roots);
}

TEST_F(UIHolderTest, TheSceneCameraCarriesTheBattleCameraAndHangsTheSoloMaskBeforeTheMainCamera) {
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetTag(std::string(Engine::kMainCameraTag));
    eye.AddComponent<Engine::Camera>();
    eye.GetTransform().SetPosition({0, 10, -10});
    SceneObject& sceneRoot = SceneObject::Create("SceneRoot");
    // The mask starts under another root, so finding it within the eye later proves that the field
    // moved it there.
    SceneObject& mask = SceneObject::Create("BattleMask");
    mask.GetTransform().SetParent(sceneRoot.GetTransform());
    auto& sprite = mask.AddComponent<Engine::SpriteRenderer>();

    ClientField().PrepareClientField();
    ClientField().InitBattleSceneCamera(LBattleSide::ASide);
    const Handle<BattleCamera> camera = ClientField().GetBattleCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Owner().Name(), "BattleSceneCamera");
    EXPECT_EQ(camera->GetTransform().Position(), Engine::Vector3(0));
    EXPECT_TRUE(mask.GetTransform().IsWithin(eye.GetTransform()));
    // The mask belongs one unit in front of the camera along its view. The tolerance allows for
    // rounding in the transforms.
    const Engine::Vector3 ahead = eye.GetTransform().Position() + eye.GetTransform().Forward();
    EXPECT_NEAR(glm::distance(mask.GetTransform().Position(), ahead), 0, 1e-4);
    EXPECT_EQ(sprite.sortingOrder, 20000);
    EXPECT_FALSE(mask.IsActiveSelf());

    // The camera goes off and on with the stage's triggers, and its object with the battle.
    View().SendEvent(ColdEventId::DisableBattleCamera, nullptr);
    EXPECT_FALSE(camera->Owner().IsActiveSelf());
    View().SendEvent(ColdEventId::EnableBattleCamera, nullptr);
    EXPECT_TRUE(camera->Owner().IsActiveSelf());
    ClientField().DoEnd();
    StepFrames();
    EXPECT_FALSE(camera || ClientField().GetBattleCamera());
}

TEST_F(UIHolderTest, AReplaysTemporaryObjectsRunAtTheReplaySpeedTimesTheirOwn) {
    BeginReplayAt(2);
    SceneObject& effect = Effect();
    auto& ctrl = effect.AddComponent<UIGameObjSpeedCtrl>();
    // The speed is set before Init and must not be lost: Init applies it as 2 * 0.5 = 1 to both
    // the animator and the particles.
    ctrl.UpdateSpeed(0.5f);
    ctrl.Init();
    EXPECT_FLOAT_EQ(AnimatorSpeed(effect), 1);
    EXPECT_FLOAT_EQ(ParticleSpeed(effect), 1);
    EXPECT_EQ(ctrl.CurSpeed(), 1);
    // Init also enters the controller in the client field's list, and destroying its object takes
    // it out again, as the end of this test checks.
    EXPECT_EQ(ClientField().SpeedCtrlObjs().Count(), 1);

    ctrl.Pause();
    EXPECT_EQ(AnimatorSpeed(effect), 0);
    EXPECT_EQ(ParticleSpeed(effect), 0);
    EXPECT_EQ(ctrl.CurSpeed(), 0);
    ctrl.Resume();
    EXPECT_FLOAT_EQ(AnimatorSpeed(effect), 1);
    EXPECT_FLOAT_EQ(ParticleSpeed(effect), 1);
    // CurSpeed cannot stand in for the animator's speed: here it gives the controller's own 0.5
    // while the animator runs at 1.
    EXPECT_EQ(ctrl.CurSpeed(), 0.5f);

    // A pause of the whole battle holds a new one still from the start.
    Root().Pause();
    SceneObject& later = Effect();
    later.AddComponent<UIGameObjSpeedCtrl>().Init();
    EXPECT_EQ(AnimatorSpeed(later), 0);
    EXPECT_EQ(ParticleSpeed(later), 0);
    Root().Resume();

    XObject::Destroy(effect);
    XObject::Destroy(later);
    StepFrames();
    EXPECT_EQ(ClientField().SpeedCtrlObjs().Count(), 0);
}

TEST_F(UIHolderTest, ANewReplaySpeedReachesEveryControllerUnlessTheBattleIsPaused) {
    BeginReplayAt(2);
    SceneObject& effect = Effect();
    auto& ctrl = effect.AddComponent<UIGameObjSpeedCtrl>();
    ctrl.Init();
    ctrl.UpdateSpeed(0.5f);
    EXPECT_FLOAT_EQ(AnimatorSpeed(effect), 1);

    // Neither the new replay speed nor the pause touches a running effect by itself.
    // UpdateSceneObjsAnimSpeed carries the speed over, and while the battle is paused it leaves
    // the effect at 2 * 0.5 = 1. After Resume the same call gives 4 * 0.5 = 2.
    Root().ServerAgency().ChangeVideoSpeed(4);
    Root().Pause();
    ClientField().UpdateSceneObjsAnimSpeed();
    EXPECT_FLOAT_EQ(AnimatorSpeed(effect), 1);
    Root().Resume();
    ClientField().UpdateSceneObjsAnimSpeed();
    EXPECT_FLOAT_EQ(AnimatorSpeed(effect), 2);
    EXPECT_FLOAT_EQ(ParticleSpeed(effect), 2);
}

TEST_F(UIHolderTest, OnlyAReplaysTemporaryObjectsGetASpeedController) {
    SceneObject& original = Effect();
    // Outside a replay the handle comes back empty, so callers have to test it. Cloning still
    // returns a copy, only without a controller.
    EXPECT_FALSE(ClientField().AddTemporaryObject(original));
    EXPECT_FALSE(ClientField().CloneTemporaryObject(original)->GetComponent<UIGameObjSpeedCtrl>());

    BeginReplayAt(1);
    const Handle<SceneObject> copy = ClientField().CloneTemporaryObject(original);
    EXPECT_TRUE(copy->GetComponent<UIGameObjSpeedCtrl>());
    const Handle<UIGameObjSpeedCtrl> ctrl = ClientField().AddTemporaryObject(original);
    ASSERT_TRUE(ctrl);
    // Adding an object twice gives back the controller it already has. The count of 2 below is
    // therefore the copy and the original, with no duplicate.
    EXPECT_EQ(ClientField().AddTemporaryObject(original), ctrl);
    EXPECT_EQ(ClientField().SpeedCtrlObjs().Count(), 2);
}

}  // namespace
}  // namespace Zorlo
