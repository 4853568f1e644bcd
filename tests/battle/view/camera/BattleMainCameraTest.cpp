/*
 * Checks the battle's camera rig: its two cameras, each side's starting pose, the depth range it
 * may travel, its easing and the effects hung on it. The fixture puts the config rows in place and
 * deploys a battle; a test then makes a rig and, where movement matters, calls Init for one side,
 * which creates the mover. Row positions are in centimetres, while the rig and the depth offsets
 * are in metres. Work the rig does per frame shows only after StepFrames.
 */
#include <gtest/gtest.h>

#include "battle/units/attributes/LObjectConst.h"
#include "battle/view/camera/BattleMainCamera.h"
#include "battle/view/camera/CameraMoveComponent.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PlayerPrefUtils.h"
#include "support/BattleFixture.h"
#include "support/NearVectors.h"

namespace Zorlo {
namespace {

using Engine::Vector3;
using Testing::ExpectNear;

// Side A's rig starts at (1, 20, -30) turned (40, 10, 0); side B's is mirrored. The front depth d maps
// to the rig depth start + C + d + A d² + B d - |first front|.
constexpr std::string_view kCameraRows = R"(
    CfgBattleStageList { StageId: 1 RelatedMap: "arena" CameraParamRule: 1 }
    CfgCameraParamList {
        Id: 1 InitPosX: 100 InitPosY: 2000 InitPosZ: -3000 InitRotationX: 40 InitRotationY: 10
        InitFovSize: 35 DragSpeed: 2 MinZOffset: 1 MaxZOffset: 2 LegalMinZOffset: 3 LegalMaxZ: 4
        CaculateParamA: 0.01 CaculateParamB: 0.5 CaculateParamC: 30
    }
)";

class BattleMainCameraTest : public Testing::ShownBattleTest {
protected:
    BattleMainCameraTest() {
        // The rows go in before Deploy, so the battle starts with them. The check is an EXPECT
        // because googletest's fatal ASSERT macros return from the function, which a constructor
        // does not allow.
        ChangeRows(std::string(kCameraRows));
        EXPECT_TRUE(Deploy());
    }

    /// A rig at that place, with the component on it.
    static BattleMainCamera& MakeRig(Vector3 position) {
        Engine::SceneObject& rig = Engine::SceneObject::Create("Rig");
        // The rig is placed before Init can run, because the mover takes its start depth, and the
        // ranges built on it, from where the rig stands.
        rig.GetTransform().SetPosition(position);
        return rig.AddComponent<BattleMainCamera>();
    }
};

TEST_F(BattleMainCameraTest, CreationMakesBothCamerasUnderTheRigAndReadsBothSidesPoses) {
    BattleMainCamera& rig = MakeRig({5, 0, 0});
    ASSERT_TRUE(rig.MainCamera() && rig.MapCamera());
    const Engine::Camera& main = *rig.MainCamera();
    const Engine::Camera& map = *rig.MapCamera();
    EXPECT_EQ(main.GetTransform().Parent().Get(), &rig.GetTransform());
    EXPECT_EQ(map.GetTransform().Parent().Get(), &rig.GetTransform());
    // Both cameras hang 30 m back along the rig's own z axis. These are local positions, so the
    // rig's x of 5 does not appear in them.
    ExpectNear(main.GetTransform().LocalPosition(), {0, 0, -30});
    ExpectNear(map.GetTransform().LocalPosition(), {0, 0, -30});
    EXPECT_EQ(map.Owner().Name(), "MapCamera");

    EXPECT_FALSE(main.orthographic);
    EXPECT_EQ(main.cullingMask, Engine::LayerBit(LObjectConst::LAYER_SCENE_OBJS) |
                                    Engine::LayerBit(LObjectConst::LAYER_DEFAULT) |
                                    Engine::LayerBit(LObjectConst::LAYER_SCENE_EFFECCT));
    // Clearing nothing goes with the depths below: at -1 the main camera comes after the map
    // camera at -2 and must leave that camera's picture standing.
    EXPECT_EQ(main.clearFlags, Engine::CameraClear::Nothing);
    EXPECT_FLOAT_EQ(main.depth, -1);
    EXPECT_FLOAT_EQ(main.fieldOfView, 35);
    EXPECT_FALSE(main.Owner().IsActiveSelf());
    EXPECT_EQ(map.cullingMask, Engine::LayerBit(LObjectConst::LAYER_SCENEWORLD));
    EXPECT_FLOAT_EQ(map.depth, -2);
    EXPECT_FLOAT_EQ(map.fieldOfView, 35);
    EXPECT_TRUE(map.Owner().IsActiveSelf());

    // The row's 100, 2000 and -3000 cm become (1, 20, -30) m. Side B negates x and z and keeps the
    // height; of the angles it negates the turn about y alone, so 10 becomes -10 while the pitch
    // stays 40.
    ExpectNear(rig.ParentInitPosA(), {1, 20, -30});
    ExpectNear(rig.ParentInitPosB(), {-1, 20, 30});
    ExpectNear(rig.ParentInitEulerA(), {40, 10, 0});
    ExpectNear(rig.ParentInitEulerB(), {40, -10, 0});
    // Each further call adds a camera.
    Engine::SceneObject& another = rig.InitMainCamera();
    // The rig now names the new map camera, so a reference kept from before the call, such as
    // `map`, still means the old one.
    EXPECT_NE(&another, &main.Owner());
    EXPECT_NE(rig.MapCamera().Get(), &map);
}

// Side A's birth scope ends at -12 m, side B's begins at 12 m: a rig that starts at -30 may travel 24 m.
TEST_F(BattleMainCameraTest, InitWorksOutTheDepthRangesOfEachSideFromTheBirthScopes) {
    struct Case {
        bool bASide;
        float startZ;
        float minZ, maxZ, legalMinZ, legalMaxZ;
    };
    // Side A: -30 - 1 = -31 and -30 + 24 + 2 = -4; the legal range uses offsets 3 and 4 instead,
    // giving -33 and -2. Side B travels toward lower z, so its offsets swap ends: 30 - 24 - 2 = 4
    // and 30 + 1 = 31, with 2 and 33 as the legal bounds.
    const Case cases[] = {
        {true, -30, -31, -4, -33, -2},
        {false, 30, 4, 31, 2, 33},
    };
    for (const Case& test : cases) {
        BattleMainCamera& rig = MakeRig({0, 20, test.startZ});
        rig.Init(test.bASide);
        ASSERT_TRUE(rig.CameraMove());
        const CameraMoveComponent& mover = *rig.CameraMove();
        EXPECT_FLOAT_EQ(mover.InitPosZ(), test.startZ);
        EXPECT_FLOAT_EQ(mover.FirstTargetPosZ(), test.bASide ? -12 : 12);
        EXPECT_FLOAT_EQ(mover.MinZ(), test.minZ);
        EXPECT_FLOAT_EQ(mover.MaxZ(), test.maxZ);
        EXPECT_FLOAT_EQ(mover.LegalMinZ(), test.legalMinZ);
        EXPECT_FLOAT_EQ(mover.LegalMaxZ(), test.legalMaxZ);
        EXPECT_TRUE(mover.CanMove());
        // Comparing the turned forward vectors avoids comparing quaternions, where q and -q are
        // the same rotation.
        const Vector3 euler = test.bASide ? rig.ParentInitEulerA() : rig.ParentInitEulerB();
        ExpectNear(rig.GetTransform().Rotation() * Vector3(0, 0, 1),
                   Engine::FromEulerDegrees(euler) * Vector3(0, 0, 1));
        // Init turns the rig to its side's pose but leaves it where it stands.
        ExpectNear(rig.GetTransform().Position(), {0, 20, test.startZ});
    }
}

TEST_F(BattleMainCameraTest, ASecondInitKeepsTheFirstMoverAndTheAutoShotPreferenceSwitchesFollowingOff) {
    BattleMainCamera& rig = MakeRig({0, 20, -30});
    rig.Init(true);
    // Keeping the handle lets the test tell the same mover from an equal new one; the count below
    // also rules out a second mover left beside it.
    const Handle<CameraMoveComponent> first = rig.CameraMove();
    EXPECT_TRUE(first->IsOpenAutoMove());
    rig.Init(true);
    EXPECT_EQ(rig.CameraMove(), first);
    EXPECT_EQ(rig.Owner().GetComponentsInChildren<CameraMoveComponent>().size(), 1u);

    // The preference is set before the new rig exists, so it is in place whenever the mover reads
    // it.
    PlayerPrefUtils::SetInt("autoshot", 1);
    BattleMainCamera& other = MakeRig({0, 20, -30});
    other.Init(true);
    EXPECT_FALSE(other.CameraMove()->IsOpenAutoMove());
}

// 1 + (12 + 0.01 × 144 + 0.5 × 12) - 12 + 30 = 37.44 metres ahead of the start, beyond the range's end
// at -4: before the chief's notice nothing clamps it.
TEST_F(BattleMainCameraTest, SetCameraPosImmeditatelyPlacesTheRigAtTheUnclampedDepthOfTheFront) {
    BattleMainCamera& rig = MakeRig({3, 20, -30});
    rig.Init(true);
    // With d = 12 this is 30 + 12 + 1.44 + 6 - 12 = 37.44, so side A's rig lands at z = 7.44, past
    // its range's end at -4. Only the depth changes: x and y stay at 3 and 20.
    rig.CameraMove()->SetCameraPosImmeditately();
    ExpectNear(rig.GetTransform().Position(), {3, 20, -30 + 37.44f}, 1e-3f);

    BattleMainCamera& sideB = MakeRig({3, 20, 30});
    sideB.Init(false);
    // Side B covers the same distance toward lower z and lands at 30 - 37.44 = -7.44.
    sideB.CameraMove()->SetCameraPosImmeditately();
    ExpectNear(sideB.GetTransform().Position(), {3, 20, 30 - 37.44f}, 1e-3f);
}

TEST_F(BattleMainCameraTest, SetInitPosBlendsTheGreatestHeightTowardTheLeastOnWideScreens) {
    BattleMainCamera& rig = MakeRig({0, 0, 0});
    Engine::Screen() = {1920, 1080};  // 16:9 lies beyond the widest ratio
    rig.SetInitPos({2, 0, 0});
    EXPECT_FLOAT_EQ(rig.m_mainCameraMaxH, -30);  // with every height at -30 nothing changes
    EXPECT_FLOAT_EQ(rig.MinX(), 2);
    EXPECT_FLOAT_EQ(rig.MaxX(), 2);

    // These heights are positions on the cameras' local z axis, hence negative. On a wide enough
    // screen the blend goes all the way, so -40 becomes the other bound, -20.
    rig.m_mainCameraMinH = -20;
    rig.m_mainCameraMaxH = -40;
    rig.SetInitPos({0, 0, 0});
    EXPECT_NEAR(rig.m_mainCameraMaxH, -20, 1e-4f);

    // SetInitPos writes its result back into m_mainCameraMaxH, so the value must be set again
    // before the next call. At 4:3, a ratio of about 1.33, no blending happens and -40 survives.
    rig.m_mainCameraMaxH = -40;
    Engine::Screen() = {1024, 768};
    rig.SetInitPos({0, 0, 0});
    EXPECT_FLOAT_EQ(rig.m_mainCameraMaxH, -40);
    Engine::Screen() = {};
}

TEST_F(BattleMainCameraTest, TheMainCameraEasesTowardItsHeightAfterEachFrame) {
    BattleMainCamera& rig = MakeRig({0, 0, 0});
    // This is the height to reach, not the current one: the camera still stands at -30 and gets
    // there over many frames. After one frame it is at about -29.667.
    rig.m_mainCameraCurrH = -20;
    StepFrames(1);
    // A sixtieth of a second at a rate of 2 covers a thirtieth of the 10 metres.
    EXPECT_NEAR(rig.MainCamera()->GetTransform().LocalPosition().z, -30 + 10.0f / 30, 1e-3f);
}

TEST_F(BattleMainCameraTest, SideBKeepsItsMapCameraWhereSideAWouldHoldItAndMirrorsTheRigsMoves) {
    // This is side B's own starting position, so the rig has no displacement yet for the map
    // camera to mirror.
    BattleMainCamera& rig = MakeRig({-1, 20, 30});
    rig.Init(false);
    StepFrames(1);
    const Engine::Transform& map = rig.MapCamera()->GetTransform();
    // Side A's start plus the 30 m camera offset turned by side A's angles gives the world
    // position the map camera would have under side A's rig.
    const Vector3 sideAView =
        rig.ParentInitPosA() + Engine::FromEulerDegrees(rig.ParentInitEulerA()) * Vector3(0, 0, -30);
    ExpectNear(map.Position(), sideAView, 1e-3f);

    Engine::Transform& body = rig.GetTransform();
    // As a child of the rig, the map camera would simply follow this step. The next frame has to
    // place it anew, one step the opposite way in the world.
    body.SetPosition(body.Position() + body.Forward());
    StepFrames(1);
    ExpectNear(map.Position(), sideAView - body.Forward(), 1e-3f);
}

TEST_F(BattleMainCameraTest, InitHangsTheSceneCameraEffectsUnderTheirCameras) {
    Engine::SceneObject& effects = Engine::SceneObject::Create("CameraEffects");
    const auto child = [&](std::string name, Vector3 at) -> Engine::Transform& {
        Engine::Transform& transform = Engine::SceneObject::Create(std::move(name)).GetTransform();
        transform.SetParent(effects.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        transform.SetLocalPosition(at);
        return transform;
    };
    Engine::Transform& first = child("Glow_MainCameraEffect", {1, 0, 0});
    // A name that holds both markers goes to the main camera, so that marker takes precedence. The
    // effects must be in the scene before Init, which does the hanging.
    Engine::Transform& second = child("MainCameraEffect_MapCameraEffect", {2, 0, 0});
    Engine::Transform& third = child("Rain_MapCameraEffect", {3, 0, 0});
    Engine::Transform& other = child("Lamp", {4, 0, 0});

    BattleMainCamera& rig = MakeRig({0, 0, 0});
    rig.Init(true);
    EXPECT_EQ(first.Parent().Get(), &rig.MainCamera()->GetTransform());
    EXPECT_EQ(second.Parent().Get(), &rig.MainCamera()->GetTransform());
    EXPECT_EQ(third.Parent().Get(), &rig.MapCamera()->GetTransform());
    EXPECT_EQ(other.Parent().Get(), &effects.GetTransform());
    ExpectNear(third.LocalPosition(), {3, 0, 0});
}

TEST_F(BattleMainCameraTest, ATouchHoldsTheRigsTweensAndStopMoveEndsMovesForGood) {
    // The fight has to be running so that the battle clock is past zero, which the check on the
    // last operate time needs.
    StartFight();
    BattleMainCamera& rig = MakeRig({0, 20, -30});
    rig.Init(true);
    Engine::Transform& body = rig.GetTransform();
    Engine::MoveTo(body, {0, 20, -10}, 1);
    StepFrames(2);
    const Vector3 held = body.Position();
    // The tween must already have moved the rig; otherwise the check that it holds still would
    // pass without any tween to stop.
    ASSERT_GT(held.z, -30);

    CameraMoveComponent& mover = *rig.CameraMove();
    // The touch stops the running tween and also makes the present position the destination, so
    // the mover has no old target left to go to.
    mover.ResetLastOperateime();
    StepFrames(3);
    ExpectNear(body.Position(), held);
    ExpectNear(mover.DestinationPos(), held);
    EXPECT_EQ(mover.LastOperateTime(), m_holder.GetBattleTimeMS());
    EXPECT_GT(mover.LastOperateTime(), 0);

    mover.StopMove();
    EXPECT_FALSE(mover.CanMove());
}

}  // namespace
}  // namespace Zorlo
