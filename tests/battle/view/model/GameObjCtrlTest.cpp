/*
 * Drives a GameObjCtrl on small test models and checks what it does to the animator, the
 * transform, the sprites and the shadow. Control adds the component to a model and initialises it
 * with the battle view; a test then makes its requests, advances with StepFrames or RenderFrames
 * and reads the result from the engine's objects. Some requests take effect within the call, while
 * deferred animations, smoothed moves, flights and shadows that follow a model need frames to run.
 * The last tests cover Reset and the pools, where a control must forget its unit and leave alone a
 * shadow that has passed to another model.
 */
#include <glm/gtc/quaternion.hpp>

#include "assets/pools/SceneObjectPool.h"
#include "battle/flow/Parabola.h"
#include "battle/flow/agency/IServerAgency.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/units/skills/LBaseMotion.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/model/ModelFixture.h"
#include "engine/base/ScopeExit.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "math/XDefine.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using namespace LBaseMotion;
using Engine::Vector3;

// Any time above 0 makes a change of state pass through a transition; with 0 the new state is the
// current one straight away.
constexpr float kCrossFade = 0.066f;

class GameObjCtrlTest : public ModelTest {
protected:
    // Init gets the animator of the model itself. For a sprite model with isHero set it also makes
    // the shadow, so ShadowObj is filled as soon as this returns.
    GameObjCtrl& Control(Engine::SceneObject& model, bool isHero = false) {
        auto& ctrl = model.AddComponent<GameObjCtrl>();
        ctrl.Init(View(), model.GetComponent<Engine::Animator>(), isHero);
        return ctrl;
    }

    // The factor that the control multiplies into a requested speed: a request for 2 shows as 2
    // times this on the animator. The tests read it from the view, so their expectations hold for
    // whatever factor the fixture sets.
    float ReplaySpeed() const { return View().ServerAgencyShadow().GetVideoSpeedTimes(); }
};

TEST_F(GameObjCtrlTest, TheDeferredRequestsOfOneFrameCollapseIntoTheLast) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    const Engine::Animator& animator = *ctrl.GetAnimator();
    RenderFrames();

    // The arguments are the speed, the state's hash, the transition time, whether to play at once
    // rather than in the coming frame, and whether to play in spite of a pause.
    ctrl.PlayAnimation(1, MOTIOIN_HASH_MOVE, kCrossFade, false, false);
    ctrl.PlayAnimation(2, MOTIOIN_HASH_ATTACK, kCrossFade, false, false);
    // The speed of a deferred request counts at once, while the state waits for the frame. Until
    // then the animator is still in idle, but already at the speed asked for last.
    EXPECT_FLOAT_EQ(animator.speed, 2 * ReplaySpeed());
    EXPECT_EQ(animator.GetCurrentStateInfo().shortNameHash, MOTIOIN_HASH_IDLE);
    StepFrames(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.GetCurrentStateInfo().shortNameHash, MOTIOIN_HASH_IDLE);
    EXPECT_EQ(animator.GetNextStateInfo().shortNameHash, MOTIOIN_HASH_ATTACK);
}

TEST_F(GameObjCtrlTest, ADeferredRequestIsDroppedOnceItsFrameHasPassed) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    RenderFrames();
    // Two rendered frames pass this request by and the model stays idle. The same request below,
    // followed by a single step, does play, so it is the delay that drops it and not the request.
    ctrl.PlayAnimation(1, MOTIOIN_HASH_MOVE, 0, false, false);
    RenderFrames(2);
    EXPECT_EQ(ctrl.GetAnimator()->GetCurrentStateInfo().shortNameHash, MOTIOIN_HASH_IDLE);

    ctrl.PlayAnimation(1, MOTIOIN_HASH_MOVE, 0, false, false);
    StepFrames(1);
    EXPECT_EQ(ctrl.GetAnimator()->GetCurrentStateInfo().shortNameHash, MOTIOIN_HASH_MOVE);
}

TEST_F(GameObjCtrlTest, RequestingThePlayingStateDoesNotRestartIt) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    ctrl.PlayAnimation(1, MOTIOIN_HASH_ATTACK, 0, true, false);
    RenderFrames(6);
    const Engine::Animator& animator = *ctrl.GetAnimator();
    // The mark to measure against: a restart would send normalizedTime back towards 0, below this
    // value.
    const float played = animator.GetCurrentStateInfo().normalizedTime;
    ASSERT_GT(played, 0);
    // Covers the hard switch and the cross-fade, each both at once and deferred. A cross-fade from
    // the state into itself would show up as a transition.
    for (const float transition : {0.0f, kCrossFade}) {
        ctrl.PlayAnimation(1, MOTIOIN_HASH_ATTACK, transition, true, false);
        ctrl.PlayAnimation(1, MOTIOIN_HASH_ATTACK, transition, false, false);
        StepFrames(1);
        EXPECT_FALSE(animator.IsInTransition());
        EXPECT_EQ(animator.GetCurrentStateInfo().shortNameHash, MOTIOIN_HASH_ATTACK);
        EXPECT_GT(animator.GetCurrentStateInfo().normalizedTime, played);
    }
}

TEST_F(GameObjCtrlTest, APausedModelPlaysOnlyWhatIgnoresThePause) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    ctrl.SetAnimationSpeed(1.5f);
    ctrl.Pause();
    const Engine::Animator& animator = *ctrl.GetAnimator();
    EXPECT_EQ(animator.speed, 0);

    ctrl.PlayAnimation(1, MOTIOIN_HASH_MOVE, 0, true, false);
    // The request came without leave to ignore the pause, so the animator stays at a standstill.
    EXPECT_EQ(animator.speed, 0);
    ctrl.PlayAnimation(2, MOTIOIN_HASH_DEATH, 0, true, true);
    EXPECT_FLOAT_EQ(animator.speed, 2 * ReplaySpeed());
    EXPECT_EQ(animator.GetCurrentStateInfo().shortNameHash, MOTIOIN_HASH_DEATH);
    // The model is still paused. The death motion got past that for its own request only, and an
    // update of the speed that does not ignore the pause stops the animator again.
    ctrl.UpdateAnimationSpeed(false);
    EXPECT_EQ(animator.speed, 0);

    // Without the replay factor, until the next update of the speed.
    ctrl.Resume();
    // This is the 2 of the death request, which has replaced the 1.5 set before the pause.
    EXPECT_EQ(animator.speed, 2);
    ctrl.UpdateAnimationSpeed(false);
    EXPECT_FLOAT_EQ(animator.speed, 2 * ReplaySpeed());
}

// A pause reaches every animator on the model and below it in the branches that are on, and no other.
TEST_F(GameObjCtrlTest, APauseAndAResumeReachTheAnimatorsBelowInTheBranchesThatAreOn) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    Engine::SceneObject& weapon = Engine::SceneObject::Create("weapon");
    weapon.GetTransform().SetParent(model.GetTransform());
    Engine::Animator& shown = weapon.AddComponent<Engine::Animator>();
    Engine::SceneObject& sheath = Engine::SceneObject::Create("sheath");
    sheath.GetTransform().SetParent(weapon.GetTransform());
    Engine::Animator& hidden = sheath.AddComponent<Engine::Animator>();
    // The sheath hangs below the weapon, so only its own switch keeps it out of reach; the
    // weapon's branch is on.
    sheath.SetActive(false);
    ctrl.SetAnimationSpeed(1.5f);
    // Pause writes 0, so an animator that still shows 3 afterwards was not touched.
    shown.speed = hidden.speed = 3;

    ctrl.Pause();
    EXPECT_EQ(ctrl.GetAnimator()->speed, 0);
    EXPECT_EQ(shown.speed, 0);
    EXPECT_EQ(hidden.speed, 3);
    ctrl.Resume();
    EXPECT_GT(ctrl.GetAnimator()->speed, 0);
    // Resume gives the child the control's own speed; the 3 that it ran at before the pause is not
    // brought back.
    EXPECT_EQ(shown.speed, ctrl.GetAnimator()->speed);
    EXPECT_EQ(hidden.speed, 3);
}

TEST_F(GameObjCtrlTest, OnlyTheDeployOfAUnitThatIsNoHeroesAnimatesOffScreen) {
    Engine::SceneObject& model = Model("monster");
    GameObjCtrl& ctrl = Control(model);
    ctrl.SetIsHero(false);
    const Engine::Animator& animator = *ctrl.GetAnimator();
    // SetIsHero alone does not change the culling. The mode is chosen as a motion is played: it
    // stays for the deploy, drops to CullUpdateTransforms with the move, and returns to
    // AlwaysAnimate once a hero plays something.
    EXPECT_EQ(animator.cullingMode, Engine::AnimatorCullingMode::AlwaysAnimate);
    ctrl.PlayAnimation(1, MOTIOIN_HASH_DEPLOY, 0, true, false);
    EXPECT_EQ(animator.cullingMode, Engine::AnimatorCullingMode::AlwaysAnimate);
    ctrl.PlayAnimation(1, MOTIOIN_HASH_MOVE, 0, true, false);
    EXPECT_EQ(animator.cullingMode, Engine::AnimatorCullingMode::CullUpdateTransforms);

    ctrl.SetIsHero(true);
    ctrl.PlayAnimation(1, MOTIOIN_HASH_ATTACK, 0, true, false);
    EXPECT_EQ(animator.cullingMode, Engine::AnimatorCullingMode::AlwaysAnimate);
}

TEST_F(GameObjCtrlTest, ACompletedStateIsOneThatIsNotAskedForOrNineTenthsPlayed) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    ctrl.PlayAnimation(1, MOTIOIN_HASH_ATTACK, 0, true, false);
    EXPECT_TRUE(ctrl.CheckCompleteAniamtion(MOTIOIN_HASH_MOVE));
    EXPECT_FALSE(ctrl.CheckCompleteAniamtion(MOTIOIN_HASH_ATTACK));
    // The clip lasts a second; the replay factor speeds it up.
    RenderFrames(static_cast<int>(0.9f * 60 / ReplaySpeed()) + 1);
    // Nine tenths of a second are 54 frames at 60 a second, or 27 with a replay factor of 2. The
    // one added makes up for a fraction that the cast cuts off.
    EXPECT_TRUE(ctrl.CheckCompleteAniamtion(MOTIOIN_HASH_ATTACK));
    EXPECT_TRUE(ctrl.ExistsAnimation("victory"));
    EXPECT_FALSE(ctrl.ExistsAnimation("dance"));
}

// Each transition lasts floor(ms × rate ÷ 1000) rendered frames, whatever the frame time.
TEST_F(GameObjCtrlTest, SmoothedMovesLastAWholeNumberOfRenderedFrames) {
    const int32_t rate = XDefine::RENDER_FRAME_RATE;
    // The rate is shared by the whole test program, so it has to go back however this test ends.
    // The scale and turn test below counts on the start-up value.
    const ScopeExit restore([rate] { XDefine::RENDER_FRAME_RATE = rate; });
    struct Case {
        int32_t rate;
        int32_t ms;
        int frames;
    };
    // For example, 100 ms at 60 gives 6000 ÷ 1000 = 6 frames. With 10 ms the result is 0.6, which
    // is cut to 0, and yet the move takes one frame: that is the least it can last.
    for (const Case c : {Case{60, 100, 6}, Case{30, 100, 3}, Case{60, 10, 1}, Case{30, 1000, 30},
                         // A time below 0 ends at the next frame too, rather than never.
                         Case{60, -100, 1}}) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.rate);
        XDefine::RENDER_FRAME_RATE = c.rate;
        Engine::SceneObject& model = Model("hero");
        GameObjCtrl& ctrl = Control(model);
        const Vector3 from{1, 0, 2};
        const Vector3 to{4, 0, -4};
        ctrl.SetSmoothMove(from, to, c.ms);
        ExpectNear(model.GetTransform().Position(), from);
        RenderFrames();
        // The first frame covers an equal share of the way. With six frames that is (3, 0, -6) ÷
        // 6, which takes the model from (1, 0, 2) to (1.5, 0, 1).
        ExpectNear(model.GetTransform().Position(), from + (to - from) / static_cast<float>(c.frames));
        // Goes up to one frame before the end: of six frames, one and then four have run and the
        // move is still on, and the sixth ends it exactly on the target.
        RenderFrames(c.frames - 2);
        EXPECT_EQ(ctrl.IsSmoothMoving(), c.frames > 1);
        RenderFrames(c.frames > 1 ? 1 : 0);
        EXPECT_FALSE(ctrl.IsSmoothMoving());
        ExpectNear(model.GetTransform().Position(), to);
        model.DestroyNow();
    }
}

TEST_F(GameObjCtrlTest, ScaleAndTurnGlideTooAndATurnCanBeStopped) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model);
    // At the start-up's render rate of 30: six frames and three.
    ctrl.SetSmoothScale(Vector3(1), Vector3(3), 200);
    ctrl.SetSmoothLookTo(XAngle(157), 100);  // 90 degrees.
    // The turn ends here after its three frames, while the scale is half way through its six, at 2
    // between 1 and 3. The two run side by side without disturbing each other.
    RenderFrames(3);
    ExpectNear(model.GetTransform().LocalScale(), Vector3(2));
    RenderFrames(3);
    ExpectNear(model.GetTransform().LocalScale(), Vector3(3));
    EXPECT_FALSE(ctrl.IsSmoothScaling());
    EXPECT_FALSE(ctrl.IsSmoothRotating());
    ExpectNear(model.GetTransform().Forward(), Vector3(1, 0, 0), 2e-3f);

    ctrl.SetSmoothLookAt(model.GetTransform().Position() + Vector3(0, 0, -5), 1000);
    // A turn of 1000 ms takes 30 frames at this rate, so it is stopped with 28 still to go. Had it
    // not been dropped, the next three frames would show it.
    RenderFrames(2);
    ctrl.StopRotate();
    const Vector3 stopped = model.GetTransform().Forward();
    RenderFrames(3);
    ExpectNear(model.GetTransform().Forward(), stopped);

    // On a 3D model RotateY turns further by the given angle, starting from where the model faces
    // now.
    ctrl.RotateY(90);
    ExpectNear(model.GetTransform().Forward(),
               glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)) * stopped);
}

TEST_F(GameObjCtrlTest, ASpriteModelTurnsByItsDirectionValue) {
    Engine::SceneObject& model = Model("archer", true);
    GameObjCtrl& ctrl = Control(model);
    ASSERT_FALSE(ctrl.Is3DModel());
    const Engine::Animator& animator = *ctrl.GetAnimator();
    const Engine::Quaternion rotation = model.GetTransform().Rotation();
    // The values do not follow the order of the angles: 45 gives 1, 315 gives 2 and 90 gives 3.
    // Whoever adds a direction has to look it up in the animator's own numbering.
    for (const auto& [degrees, value] : {std::pair{90.0f, 3.0f},
                                         {315.0f, 2.0f},
                                         {180.0f, 4.0f},
                                         {45.0f, 1.0f},
                                         {0.0f, 0.0f},
                                         {225.0f, 6.0f}}) {
        // For a sprite the angle is the new facing itself and does not add to the last one, unlike
        // on the 3D model above. The 0 after 45 therefore gives 0 and not 1 again.
        ctrl.RotateY(degrees);
        EXPECT_EQ(animator.GetFloat("direction"), value) << degrees;
    }
    ctrl.SetSmoothLookTo(XAngle(471), 100);  // 270 degrees.
    // No frame has run since the call: a sprite takes its new direction at once, whatever time was
    // given for the turn.
    EXPECT_EQ(animator.GetFloat("direction"), 7);
    ctrl.SetSmoothLookAt(model.GetTransform().Position() + Vector3(-1, 0, -1), 100);
    // The point lies towards -X and -Z. With 0 degrees along +Z and 90 along +X that is 225
    // degrees, hence 6 as in the table above.
    EXPECT_EQ(animator.GetFloat("direction"), 6);
    EXPECT_EQ(model.GetTransform().Rotation(), rotation);

    // The calls alternate between facing 0 and facing 180, and the Blend value follows as 0 or 1.
    // The first call here lands on 0.
    ctrl.TurnDirectionOn2D();
    EXPECT_EQ(ctrl.RotationY(), 0);
    EXPECT_EQ(animator.GetFloat("Blend"), 0);
    ctrl.TurnDirectionOn2D();
    EXPECT_EQ(ctrl.RotationY(), 180);
    EXPECT_EQ(animator.GetFloat("Blend"), 1);
}

TEST_F(GameObjCtrlTest, ASpriteModelFacesTheMainCameraWithItsModelsChild) {
    Engine::SceneObject& eye = Engine::SceneObject::Create("camera");
    eye.SetTag(std::string(Engine::kMainCameraTag));
    eye.AddComponent<Engine::Camera>();
    const Engine::Quaternion view = Engine::FromEulerDegrees({30, 10, 0});
    eye.GetTransform().SetRotation(view);

    Engine::SceneObject& model = Model("archer", true);
    Engine::SceneObject& models = Engine::SceneObject::Create("models");
    models.GetTransform().SetParent(model.GetTransform());
    Control(model);
    Engine::SceneObject& tower = Model("tower");
    Control(tower);
    StepFrames(1);
    // A quaternion and its negative stand for the same rotation, so the size of the dot product is
    // compared; it is 1 when the two agree. Only the child turns to the camera: the sprite model's
    // own transform and the 3D tower keep theirs.
    EXPECT_GT(std::abs(glm::dot(models.GetTransform().Rotation(), view)), 1 - 1e-5f);
    EXPECT_EQ(model.GetTransform().Rotation(), Engine::kNoRotation);
    EXPECT_EQ(tower.GetTransform().Rotation(), Engine::kNoRotation);
}

TEST_F(GameObjCtrlTest, ASpriteModelTakesItsLayerAndColourAndA3DModelIgnoresThem) {
    Engine::SceneObject& archer = Model("archer", true);
    GameObjCtrl& ctrl = Control(archer);
    const auto sprite = archer.GetComponentInChildren<Engine::SpriteRenderer>();
    ctrl.SetModelLayer(7);
    ctrl.UpdateModelColor({1, 0, 0, 1});
    ctrl.ChangeSpriteFlipX();
    // The renderer has all three values as soon as the calls return, without a frame in between.
    EXPECT_EQ(sprite->sortingOrder, 7);
    EXPECT_EQ(sprite->color, Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(sprite->flipX);

    Engine::SceneObject& knight = Model("knight");
    GameObjCtrl& knightCtrl = Control(knight);
    auto& mesh = knight.AddComponent<Engine::MeshRenderer>();
    knightCtrl.SetModelLayer(7);
    EXPECT_EQ(mesh.sortingOrder, 0);
}

// The shown flight runs on render time, at most one frame beyond what the logic has granted.
TEST_F(GameObjCtrlTest, ALobbedFlightKeepsToTheTimeThatTheLogicGrants) {
    Engine::SceneObject& bullet = Model("arrow");
    GameObjCtrl& ctrl = Control(bullet);
    const XVector3 from{0, 0, 0};
    const XVector3 target{1000, 0, 500};
    // A reference curve with the same arguments as the flight below. Called with a time in
    // milliseconds it gives the position in logic units, which ToEngineVector3 turns into the
    // engine's.
    const Parabola path(from, target, 300, 500);
    ctrl.InitParabolaMove(from, target, 300, 500);
    RenderFrames(3);
    // No time has been granted yet, so rendered frames alone do not move the bullet.
    ExpectNear(bullet.GetTransform().Position(), Vector3(0));

    ctrl.UpdateParabolaMoveTime(from, 100);
    RenderFrames(10);
    // 16, 32 ... 96, then 112 ms: a frame beyond the 100 granted, where it waits.
    ExpectNear(bullet.GetTransform().Position(), path(7 * kFrameMS).ToEngineVector3());
    EXPECT_TRUE(ctrl.IsParabolaMoving());

    const XVector3 logic = path(100);
    ctrl.UpdateParabolaMoveTime(logic, 1000);
    // A new grant puts the bullet on the position that the logic passes in. It had run ahead to
    // 112 ms, falls back to 100 and goes on from there, to 116 with the next frame.
    ExpectNear(bullet.GetTransform().Position(), logic.ToEngineVector3());
    RenderFrames();
    ExpectNear(bullet.GetTransform().Position(), path(100 + kFrameMS).ToEngineVector3());
    RenderFrames(30);
    // From 100 ms, 31 frames of 16 ms reach 596, well inside what is granted. It is the end of the
    // path that stops the flight here, not the limit.
    EXPECT_FALSE(ctrl.IsParabolaMoving());
    ExpectNear(bullet.GetTransform().Position(), target.ToEngineVector3());
}

TEST_F(GameObjCtrlTest, AFlightOverridesASmoothedMoveInTheSameFrame) {
    Engine::SceneObject& bullet = Model("arrow");
    GameObjCtrl& ctrl = Control(bullet);
    const XVector3 from{0, 0, 0};
    const XVector3 target{1000, 0, 0};
    ctrl.InitParabolaMove(from, target, 0, 1000);
    ctrl.UpdateParabolaMoveTime(from, 100);
    // Asked for last, and still without effect on the frame. On its own it would have brought the
    // bullet to z = 9 ÷ 30 = 0.3, so the flight does not win by the order of the calls.
    ctrl.SetSmoothMove(Vector3(0), Vector3(0, 0, 9), 1000);
    RenderFrames();
    ExpectNear(bullet.GetTransform().Position(), Parabola(from, target, 0, 1000)(kFrameMS).ToEngineVector3());
}

TEST_F(GameObjCtrlTest, AGivenShadowFollowsA3DModelFlatOnTheGround) {
    Engine::SceneObject& bullet = Model("arrow");
    GameObjCtrl& ctrl = Control(bullet);
    Engine::SceneObject& shadow = Engine::SceneObject::Create("shade");
    bullet.GetTransform().SetPosition({2, 5, 3});
    // A scale of 0 does not shrink the shadow to nothing; it comes out at 1.
    ctrl.InitShadow(shadow, 0, false);
    ExpectNear(shadow.GetTransform().Position(), {2, 0.1f, 3});
    EXPECT_EQ(shadow.GetTransform().LocalScale(), Vector3(1));
    EXPECT_FALSE(shadow.GetTransform().Parent());

    bullet.GetTransform().SetPosition({-1, 4, 6});
    // The shadow is no child of the bullet, so each frame has to place it anew. The turn given
    // here shows that its rotation is reset along with its position, and its height stays at 0.1.
    shadow.GetTransform().SetRotation(Engine::FromEulerDegrees({0, 40, 0}));
    RenderFrames();
    ExpectNear(shadow.GetTransform().Position(), {-1, 0.1f, 6});
    EXPECT_EQ(shadow.GetTransform().Rotation(), Engine::kNoRotation);

    ctrl.Stop();
    EXPECT_FALSE(shadow.IsActiveSelf());
}

TEST_F(GameObjCtrlTest, ASpriteHeroMakesItsOwnShadowAndResetDestroysIt) {
    Engine::SceneObject& hero = Model("archer", true);
    hero.GetTransform().SetPosition({3, 2, 1});
    GameObjCtrl& ctrl = Control(hero, true);
    const Handle<Engine::Transform> shadow = ctrl.ShadowObj();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->Name(), "shadow");
    EXPECT_EQ(shadow->Parent(), Handle<Engine::Transform>(hero.GetTransform()));
    ExpectNear(shadow->Position(), {3, 0.1f, 1});
    const Handle<Engine::SpriteRenderer> sprite = ctrl.ShadowSprite();
    EXPECT_EQ(sprite->color, Engine::Color(0, 0, 0, 0.5f));
    // The generator counts down. The shadow took one number when it was made, and this call takes
    // the next, which is lower by one.
    EXPECT_EQ(sprite->sortingOrder, View().keyGen().GenShadowOrderLayer() + 1);

    ctrl.Reset();
    EXPECT_FALSE(ctrl.ShadowObj());
    // The control lets go of the shadow at once, but the object itself is gone only after a frame,
    // when the handle turns empty.
    StepFrames(1);
    EXPECT_FALSE(shadow);
}

TEST_F(GameObjCtrlTest, AfterResetAPooledControlForgetsItsUnit) {
    Engine::SceneObject& model = Model("hero");
    GameObjCtrl& ctrl = Control(model, true);
    ctrl.PlayAnimation(2, MOTIOIN_HASH_ATTACK, 0, true, false);
    ctrl.SetSmoothMove(Vector3(0), Vector3(5), 1000);
    ctrl.Reset();
    EXPECT_FALSE(ctrl.GetAnimator());
    EXPECT_EQ(ctrl.StateNameHash(), 0);
    EXPECT_EQ(ctrl.AnimatorSpeed(), 1);
    EXPECT_FALSE(ctrl.IsSmoothMoving());
    // Clears the log, so that the list below holds only what the next request reports.
    m_log.TakeErrors();

    ctrl.PlayAnimation(1, MOTIOIN_HASH_MOVE, 0, true, false);
    EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                        "Object try to PlayAnimation but m_animator is null,motionName:" +
                                        std::to_string(MOTIOIN_HASH_MOVE) + " hero (GameObjCtrl)")));
    // The refused request leaves no trace: the hash is still the 0 that Reset put there.
    EXPECT_EQ(ctrl.StateNameHash(), 0);
}

// A bullet gives back the shadow it handed in; the shadow may be another bullet's by the time the control
// of the first is reset for its next unit.
TEST_F(GameObjCtrlTest, AShadowGoesBackToItsPoolOnlyOnce) {
    Engine::SceneObject& original = Engine::SceneObject::Create("shade", Engine::SceneObject::Home::Outside);
    const auto pool = std::make_shared<SceneObjectPool>("shade", original);
    BattleObjectExt::EnterBattleScene();
    // Queue takes an object out of the pool. Contain is false for it from then on, until
    // BattleObjectExt::Destroy puts it back.
    const Handle<Engine::SceneObject> shadow = pool->Queue();
    shadow->SetActive(true);

    Engine::SceneObject& first = Model("arrow");
    GameObjCtrl& firstCtrl = Control(first);
    firstCtrl.InitShadow(shadow, 1, true);
    // The shadow returns to the pool behind the control's back: firstCtrl has not been told and is
    // reset only further down.
    BattleObjectExt::Destroy(shadow, 0);
    ASSERT_TRUE(pool->Contain(shadow));

    const Handle<Engine::SceneObject> again = pool->Queue();
    ASSERT_EQ(again, shadow);
    again->SetActive(true);
    Engine::SceneObject& second = Model("arrow");
    Control(second).InitShadow(again, 1, false);

    firstCtrl.Reset();
    EXPECT_FALSE(firstCtrl.ShadowObj());
    // Had Reset returned the shadow a second time, it would be in the pool now although the second
    // bullet still uses it.
    EXPECT_FALSE(pool->Contain(shadow));
    EXPECT_TRUE(shadow->IsActiveInHierarchy());
    BattleObjectExt::ExitBattleScene();
}

// A bullet hands its shadow back as it dies, while its model lingers for its death part; once another
// bullet has the shadow, the first one's control neither moves it nor switches it off.
TEST_F(GameObjCtrlTest, AShadowTakenByAnotherModelIsLeftToIt) {
    Engine::SceneObject& original = Engine::SceneObject::Create("shade", Engine::SceneObject::Home::Outside);
    BattleObjectExt::EnterBattleScene();
    BattleObjectExt::AddPool("shade", original);
    // The second control comes first, so the first one's upkeep would run after it in each frame.
    Engine::SceneObject& second = Model("arrow");
    GameObjCtrl& secondCtrl = Control(second);
    Engine::SceneObject& first = Model("arrow");
    GameObjCtrl& firstCtrl = Control(first);

    const Handle<Engine::SceneObject> shadow = BattleObjectExt::TakeObjInstance("shade");
    ASSERT_TRUE(shadow);
    firstCtrl.InitShadow(shadow, 1, false);
    BattleObjectExt::Destroy(shadow, 0);
    StepFrames(1);
    const Handle<Engine::SceneObject> again = BattleObjectExt::TakeObjInstance("shade");
    ASSERT_EQ(again, shadow);
    secondCtrl.InitShadow(again, 1, false);

    first.GetTransform().SetPosition({5, 2, 5});
    second.GetTransform().SetPosition({-3, 2, 2});
    // If the first control still moved the shadow, it would end at (5, 0.1, 5), as that control's
    // upkeep comes last.
    RenderFrames();
    // Still a child of the pool's far-off root, so the position is stored less finely.
    ExpectNear(shadow->GetTransform().Position(), {-3, 0.1f, 2}, 1e-2f);
    EXPECT_FALSE(firstCtrl.ShadowObj());
    // Stop switches off a shadow that the control holds, as in the test of the given shadow. This
    // control has dropped its own by now, so the shadow stays on.
    firstCtrl.Stop();
    EXPECT_TRUE(shadow->IsActiveSelf());
    BattleObjectExt::ExitBattleScene();
}

}  // namespace
}  // namespace Zorlo::Testing
