#include <gtest/gtest.h>

#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "battle/units/attributes/LObjectConst.h"
#include "battle/units/objects/ILHeroObject.h"
#include "battle/view/army/ArmyViewFixture.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/camera/BattleCameraMove.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Stages.pb.h"
#include "engine/graphics/PostProcessLayer.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/scene/SceneTouchData.h"
#include "support/NearVectors.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using Engine::Vector3;
using Testing::ExpectNear;
using enum LBattleSide;

constexpr float kFrameSeconds = 0.025f;

// The camera row places the camera 15 m up and 20 m back under the rig, looking down at 45 degrees; its
// sweep waits 0.1 s and then takes 0.2, 0.3, 0.4 and 0.5 s over its legs.
constexpr std::string_view kCameraRows = R"(
    CfgBattleStageList { StageId: 1 RelatedMap: "arena" CameraParaID: 1 CameraParamRule: 1 }
    CfgBattleCameraParaList {
        Id: 1
        CameraPosX { Numerator: 0 } CameraPosY { Numerator: 1500 } CameraPosZ { Numerator: -2000 }
        CameraViewX { Numerator: 4500 } CameraViewY { Numerator: 0 } CameraViewZ { Numerator: 0 }
        MinX { Numerator: -500 } MaxX { Numerator: 500 } MinZ { Numerator: -3000 } MaxZ { Numerator: 3000 }
        ShowAnimation { Time: 100 } ShowAnimation { Time: 200 } ShowAnimation { Time: 300 }
        ShowAnimation { Time: 400 } ShowAnimation { Time: 500 }
    }
    CfgCameraParamList { Id: 1 PixToSceen: 100 DragSpeed: 5 }
    CfgBattleSysParamsList { Id: 25 ValueInt: 0 }
    CfgBattleSysParamsList { Id: 41 ValuesInt: [1000, 1600, 2200, 2800] }
    CfgBattleSysParamsList { Id: 43 ValuesInt: [100, 200, 300, 400] }
    CfgBattleSysParamsList { Id: 44 ValueInt: 45 }
    CfgBattleSysParamsList { Id: 45 ValueInt: 25 }
    CfgBattleSysParamsList { Id: 46 ValuesInt: [30, 36, 48] }
    CfgBattleSysParamsList { Id: 47 ValuesInt: [40, 20] }
    CfgBattleSysParamsList { Id: 71 ValuesInt: [100, 200, 300] }
    CfgBattleSysParamsList { Id: 72 ValueInt: 200 }
)";

/// Side A stands in two rows: three armies at -10 m in front, a vehicle at -22 m behind. Side B's rear
/// army, a vehicle, stands at 16 m.
class BattleCameraTest : public Testing::ArmyViewTest {
protected:
    explicit BattleCameraTest(const UnitIds& sideA = {Testing::kVehicle, Testing::kInfantry2,
                                                      Testing::kCavalry, Testing::kInfantry},
                              const UnitIds& sideB = {Testing::kVehicle, Testing::kArcher}) {
        Clock().SetStep(25ms);
        ChangeRows(std::string(kCameraRows));
        ChangeRows("CfgUnitList { Id: 104 PosWeight: 55 }");
        LineUp(sideA, sideB);
        ABPath::instance().SetInServer(false);  // a shown battle waits for its player
        WriteLayout();
        m_record->SyncMode = BattleMode::ClientReplay;
        m_root.DoBegin();
        EXPECT_TRUE(m_root.StartBattle(m_record));
        Render(10);  // the deployment
        ClientField().InitBattleSceneCamera(ASide);
        // The test scene has no birth line or mask, and the server build's assets no post-processing.
        m_setUpErrors = m_log.TakeErrors();
    }

    /// The army views of a side, by their heroes' depth in centimetres: the rearmost first for side A.
    std::vector<std::shared_ptr<UIArmyObject>> ArmiesByDepth(LBattleSide side) const {
        auto armies = side == ASide ? ClientField().ArmyASideObjs() : ClientField().ArmyBSideObjs();
        std::stable_sort(armies.begin(), armies.end(), [](const auto& a, const auto& b) {
            return a->GetHeroObj()->GetPosition().z < b->GetHeroObj()->GetPosition().z;
        });
        return armies;
    }
    /// The depth of side A's front row, in centimetres.
    int32_t FrontDepthA() const { return ArmiesByDepth(ASide).back()->GetHeroObj()->GetPosition().z; }

    BattleCamera& Camera() const { return *ClientField().GetBattleCamera(); }
    BattleCameraMove& Mover() const { return *Camera().CameraMove(); }
    Engine::Transform& Rig() const { return Camera().GetTransform(); }

    void SendInited(Config::RowPtr<Config::CfgBattleCameraPara> row) {
        m_root.SendEvent(ColdEventId::EmbattleInited,
                         std::make_shared<GameEventArgs>(ColdEventId::EmbattleInited, row));
    }
    void SendInited() { SendInited(Config::PBData::BattleCameraParaDic().TryGetValue(1)); }

    static void Render(int count) {
        for (int frame = 0; frame < count; ++frame) {
            StepFrames();
            LInterface::OnRun(25);
        }
    }

    /// Renders until the opening sweep is over and the fight has begun.
    void RenderIntoTheFight() {
        Render(70);
        ASSERT_GT(m_root.NowBigFrame(), 0);
    }

    static void Touch(ColdEventId eventId, SceneTouchData data) {
        const auto args = std::make_shared<GameEventArgs>(eventId);
        args->SetData(static_cast<const SceneTouchData*>(&data));
        ColdEvent::SendEvent(eventId, args);
    }
    static void Drag(Engine::Vector2 delta) {
        SceneTouchData data;
        data.delta = delta;
        Touch(ColdEventId::SceneTouch_Drag, data);
    }
    static void Pinch(float scroll) {
        SceneTouchData data;
        data.scroll = scroll;
        Touch(ColdEventId::SceneTouch_Scroll, data);
    }
    std::vector<std::string> m_setUpErrors;

    /// The army loses its last soldier, and its hero dies with it.
    static void Rout(const UIArmyObject& army) {
        dynamic_cast<LArmyObject&>(*army.GetArmyObject()).SetSoldierNum(0);
    }

    void Shake(int32_t mode, int32_t amplitude, int32_t milliseconds) {
        const auto args = std::make_shared<GameEventArgs>(ColdEventId::ShakeCamera, mode);
        args->SetParam1(amplitude);
        args->SetParam2(milliseconds);
        m_root.SendEvent(ColdEventId::ShakeCamera, args);
    }
};

TEST_F(BattleCameraTest, TheRowPlacesTheCameraAndTheDepthOfBothFormationsOpensTheView) {
    const Engine::Camera& camera = *Camera().GetMainCamera();
    EXPECT_EQ(Camera().GetMapCamera(), Camera().GetMainCamera());
    EXPECT_EQ(camera.GetTransform().Parent().Get(), &Rig());
    EXPECT_EQ(camera.Owner().Tag(), Engine::kMainCameraTag);
    EXPECT_FLOAT_EQ(camera.depth, -1);
    EXPECT_FALSE(Camera().CameraMove());

    SendInited();
    ExpectNear(camera.GetTransform().LocalPosition(), {0, 15, -20});
    ExpectNear(camera.GetTransform().Forward(), {0, -0.70710678f, 0.70710678f});
    // Side A's rear is a vehicle in the third row (30), side B's a vehicle in the second (15): 45 lies
    // above 40 and opens the widest view, 48 degrees, held at the greatest, 45.
    ASSERT_EQ(ArmiesByDepth(ASide).front()->GetArmyObject()->armyType(), Config::ArmyVehicular);
    ASSERT_EQ(ArmiesByDepth(ASide).front()->GetHeroObj()->GetPosition().z, -2200);
    ASSERT_EQ(ArmiesByDepth(BSide).back()->GetArmyObject()->armyType(), Config::ArmyVehicular);
    ASSERT_EQ(ArmiesByDepth(BSide).back()->GetHeroObj()->GetPosition().z, 1600);
    EXPECT_FLOAT_EQ(Camera().TargetZoom(), 45);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 45);
    ASSERT_TRUE(Camera().CameraMove());
    EXPECT_EQ(&Camera().CameraMove()->Owner(), &camera.Owner());
}

TEST_F(BattleCameraTest, AMapCameraOfItsOwnDrawsTheWorldFromAboveButIsNotTheMapCamera) {
    Camera().InitMapCamera();
    const Handle<Engine::Camera> map = Camera().MapCameraOfItsOwn();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Owner().Name(), "MapCamera");
    EXPECT_FALSE(map->GetTransform().Parent());
    ExpectNear(map->GetTransform().Position(), {0, 0, 100});
    EXPECT_TRUE(map->orthographic);
    EXPECT_EQ(map->cullingMask, Engine::LayerBit(LObjectConst::LAYER_SCENEWORLD));
    EXPECT_FLOAT_EQ(map->fieldOfView, 45);
    EXPECT_FLOAT_EQ(map->depth, -2);
    EXPECT_EQ(Camera().GetMapCamera(), Camera().GetMainCamera());
}

TEST_F(BattleCameraTest, ScoresGoByRowAndArmyType) {
    using Row = BattleCamera::EPosZIndex;
    struct Case {
        Config::ECArmyType type;
        Row row;
        int32_t score;
    };
    const Case cases[] = {
        {Config::ArmyInfantry, Row::First, 10},   {Config::ArmyVehicular, Row::First, 10},
        {Config::ArmyCavalry, Row::Second, 10},   {Config::ArmyArcher, Row::Second, 25},
        {Config::ArmyVehicular, Row::Second, 15}, {Config::ArmyInfantry, Row::Second, 0},
        {Config::ArmyVehicular, Row::Third, 30},  {Config::ArmyCavalry, Row::Third, 25},
        {Config::ArmyArcher, Row::Fourth, 30},    {Config::ArmyArcher, static_cast<Row>(-1), 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BattleCamera::CalcuScore(test.type, test.row), test.score)
            << test.type << " in row " << static_cast<int32_t>(test.row);
    }
}

// The first stop lies 3 m beyond the rear row at -22, the front row at -10, and the rig keeps 2 m back of
// the followed hero: -17.1, -17, -8.1, -8.
TEST_F(BattleCameraTest, TheSweepGlidesFromTheOpponentsRearOverBothRowsAndOnlyItsEndLetsTheFightBegin) {
    const float height = Rig().Position().y;
    SendInited();
    ExpectNear(Rig().Position(), {3, height, 16});
    EXPECT_TRUE(Mover().IsShowingAnimation());

    Render(18);  // 0.45 s: on the slow leg over the rear row
    EXPECT_GE(Rig().Position().z, -17.1f - 1e-4f);
    EXPECT_LE(Rig().Position().z, -17.0f + 1e-4f);
    Render(32);  // 1.25 s: on the slow leg over the front row
    EXPECT_GE(Rig().Position().z, -8.1f - 1e-4f);
    EXPECT_LE(Rig().Position().z, -8.0f + 1e-4f);
    EXPECT_EQ(m_root.NowBigFrame(), 0);
    EXPECT_TRUE(m_root.inPreparation());

    RenderIntoTheFight();
    EXPECT_FALSE(Mover().IsShowingAnimation());
    EXPECT_TRUE(Mover().IsFollowing());
    ASSERT_TRUE(Mover().FollowTarget());
    EXPECT_EQ(Mover().FollowTarget()->GetPosition().z, FrontDepthA());
}

TEST_F(BattleCameraTest, FollowingClosesAThirdOfTheWayPerSecondOnTheFrontHero) {
    SendInited();
    RenderIntoTheFight();
    const Vector3 before = Rig().Position();
    const float heroZ = Mover().FollowTarget()->GetPosition().ToEngineVector3().z;
    StepFrames();
    const float share = 3 * kFrameSeconds;
    ExpectNear(Rig().Position(),
               {3 + (3 - before.x) * 0, before.y, before.z + (heroZ + 2 - before.z) * share}, 1e-4f);
}

TEST_F(BattleCameraTest, ADragEndsFollowingAndMovesTheGroundWithTheFinger) {
    SendInited();
    Drag({100, 200});  // during the sweep nothing moves
    EXPECT_FALSE(Mover().IsDraging());
    RenderIntoTheFight();

    const Vector3 start = Rig().Position();
    const Vector3 destination = Mover().DestinationPos();
    Drag({100, 200});
    EXPECT_FALSE(Mover().IsFollowing());
    EXPECT_TRUE(Mover().IsDraging());
    // Forward (0, -0.707, 0.707) × 200 + right (1, 0, 0) × 100, on the ground, at 100 pixels a metre.
    ExpectNear(Mover().DestinationPos(), destination - Vector3(1, 0, 1.41421356f), 1e-4f);
    StepFrames();
    const float share = 5 * kFrameSeconds;
    ExpectNear(Rig().Position(), start + (Mover().DestinationPos() - start) * share, 1e-4f);
    Render(200);
    ExpectNear(Rig().Position(), Mover().DestinationPos(), 1e-3f);
    EXPECT_FALSE(Mover().IsFollowing());
}

TEST_F(BattleCameraTest, APinchZoomsThreeDegreesPerHundredPixelsWithinTheBounds) {
    // Before the set-up there are no bounds, which would close the view to nothing.
    const float opening = Camera().GetMainCamera()->fieldOfView;
    Pinch(1);
    EXPECT_FLOAT_EQ(Camera().GetMainCamera()->fieldOfView, opening);
    SendInited();
    Pinch(1);
    EXPECT_FLOAT_EQ(Camera().TargetZoom(), 42);
    Pinch(-10);
    EXPECT_FLOAT_EQ(Camera().TargetZoom(), 45);
    Pinch(20);
    EXPECT_FLOAT_EQ(Camera().TargetZoom(), 25);
    EXPECT_FLOAT_EQ(Camera().GetMainCamera()->fieldOfView, 25);
}

// 2500 ms shake for two whole seconds: swings of 7.5 cm, 6.75 cm, ... and back to the start.
TEST_F(BattleCameraTest, AShakeSwingsTheRigForItsWholeSecondsAndHoldsTheFollowMeanwhile) {
    SendInited();
    RenderIntoTheFight();
    const Vector3 origin = Rig().Position();
    Shake(Config::ShakeUpDown, 15, 2500);
    float highest = 0;
    int frames = 0;
    while (Mover().IsShaking() && frames < 100) {
        Render(1);
        ++frames;
        highest = std::max(highest, Rig().Position().y - origin.y);
        EXPECT_NEAR(Rig().Position().x, origin.x, 1e-5f);
        EXPECT_NEAR(Rig().Position().z, origin.z, 1e-5f);
    }
    EXPECT_GE(frames, 80);  // 2 s of 25 ms frames
    EXPECT_LE(frames, 81);
    EXPECT_GT(highest, 0.05f);
    EXPECT_LT(highest, 0.08f);
    ExpectNear(Rig().Position(), origin, 1e-4f);
}

TEST_F(BattleCameraTest, AShakeShorterThanASecondStaysInPlaceAndEndsAtOnce) {
    SendInited();
    RenderIntoTheFight();
    const Vector3 origin = Rig().Position();
    Shake(Config::ShakeLeftRight, 15, 999);
    int frames = 0;
    while (Mover().IsShaking() && frames < 10) {
        StepFrames();
        ++frames;
    }
    EXPECT_LE(frames, 2);
    ExpectNear(Rig().Position(), origin);
}

TEST_F(BattleCameraTest, APausedBattleHoldsTheSweepUntilItResumes) {
    SendInited();
    Render(10);
    m_root.Pause();
    const Vector3 held = Rig().Position();
    Render(40);
    ExpectNear(Rig().Position(), held);
    m_root.Resume();
    RenderIntoTheFight();
    ExpectNear(Rig().Position(), {3, held.y, FrontDepthA() / 100.0f + 2}, 0.5f);
}

TEST_F(BattleCameraTest, OnceTheFightIsSaidToStartPausesLeaveTheSweepAloneButItsEndStillHoldsIt) {
    SendInited();
    Render(4);
    const Handle<Engine::Sequence> sweep = Mover().CameraMoveTween();
    ASSERT_TRUE(sweep);
    Camera().Pause();
    EXPECT_TRUE(sweep->IsPaused());
    Camera().Resume();
    EXPECT_FALSE(sweep->IsPaused());

    m_root.SendEvent(ColdEventId::EmbattleEnd, std::make_shared<GameEventArgs>(ColdEventId::EmbattleEnd));
    EXPECT_FALSE(Mover().IsShowingAnimation());
    Camera().Pause();
    EXPECT_FALSE(sweep->IsPaused());
    Camera().OnBattleEnd();
    EXPECT_TRUE(sweep->IsPaused());
    m_log.TakeErrors();
}

TEST_F(BattleCameraTest, WithoutACameraRowTheSweepIsLeftOutAndThePlayerIsReadyAllTheSame) {
    const Vector3 start = Rig().Position();
    SendInited(nullptr);
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(testing::HasSubstr("needs a camera row")));
    Render(60);
    EXPECT_GT(m_root.NowBigFrame(), 0);
    EXPECT_FALSE(Mover().IsShowingAnimation());
    // Bound to where the scene put it, the rig stays while it follows.
    ExpectNear(Rig().Position(), start);
}

TEST_F(BattleCameraTest, ARowWithoutFiveStepsOrAMissingParameterLeavesTheSweepOutToo) {
    ChangeRows(R"(CfgBattleCameraParaList {
        Id: 2 CameraPosX { Numerator: 0 } CameraPosY { Numerator: 0 } CameraPosZ { Numerator: 0 }
        CameraViewX { Numerator: 0 } CameraViewY { Numerator: 0 } CameraViewZ { Numerator: 0 }
        MinX { Numerator: 0 } MaxX { Numerator: 0 } MinZ { Numerator: 0 } MaxZ { Numerator: 0 }
        ShowAnimation { Time: 100 } ShowAnimation { Time: 100 }
    })");
    SendInited(Config::PBData::BattleCameraParaDic().TryGetValue(2));
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(testing::HasSubstr("five steps")));
    Render(60);
    EXPECT_GT(m_root.NowBigFrame(), 0);
}

TEST_F(BattleCameraTest, AFormationThatTheParametersDoNotCoverLeavesTheSweepOut) {
    // Side A's front group has three armies, and the rig's x is given for two at most.
    ChangeRows("CfgBattleSysParamsList { Id: 71 ValuesInt: [100, 200] }");
    SendInited();
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(testing::HasSubstr("no sweep for this formation")));
    EXPECT_FALSE(Mover().IsShowingAnimation());
    Render(10);
    EXPECT_GT(m_root.NowBigFrame(), 0);
}

TEST_F(BattleCameraTest, ASideWithoutALivingArmyLeavesTheSweepOutAndThePlayerIsReadyAllTheSame) {
    // The views of side B's armies hear of a death that the battle does not decide on.
    for (const auto& army : ClientField().ArmyBSideObjs())
        dynamic_cast<LArmyObject&>(*army->GetArmyObject()).SendEvent(ColdEventId::FightObj_DoDeath, nullptr);
    SendInited();
    EXPECT_THAT(m_log.TakeErrors(),
                testing::Contains(testing::HasSubstr("needs a living army on each side")));
    EXPECT_FALSE(Mover().IsShowingAnimation());
    Render(10);
    EXPECT_GT(m_root.NowBigFrame(), 0);
    m_log.TakeErrors();
}

// The three front armies stand at -10 m and the vehicle behind them at -22 m.
TEST_F(BattleCameraTest, AFallenHeroHandsTheFollowToTheHeroOfTheThenFrontmostLivingArmy) {
    SendInited();
    RenderIntoTheFight();
    const std::shared_ptr<ILHeroObject> first = Mover().FollowTarget();
    ASSERT_TRUE(first);
    for (const auto& army : ClientField().ArmyASideObjs()) {
        if (army->GetHeroObj() == first)
            Rout(*army);
    }
    ASSERT_TRUE(first->IsDeath());
    StepFrames();
    ASSERT_TRUE(Mover().FollowTarget());
    EXPECT_NE(Mover().FollowTarget(), first);
    EXPECT_FALSE(Mover().FollowTarget()->IsDeath());
    EXPECT_EQ(Mover().FollowTarget()->GetPosition().z, -1000);

    for (const auto& army : ClientField().ArmyASideObjs()) {
        if (army->GetHeroObj()->GetPosition().z == -1000)
            Rout(*army);
    }
    StepFrames();
    ASSERT_TRUE(Mover().FollowTarget());
    EXPECT_EQ(Mover().FollowTarget()->GetPosition().z, -2200);
    EXPECT_TRUE(Mover().IsFollowing());
    // From now on the rig closes on 2 m behind the vehicle's hero: -22 + 2.
    const Vector3 before = Rig().Position();
    StepFrames();
    EXPECT_NEAR(Rig().Position().z, before.z + (-20 - before.z) * 3 * kFrameSeconds, 1e-4f);
    m_log.TakeErrors();
}

// A drag of no length leaves the rig idle where it is, so nothing else moves it.
TEST_F(BattleCameraTest, ALinearMoveGoesAlongZAtItsSpeedAndStopsAtItsEnd) {
    SendInited();
    RenderIntoTheFight();
    Drag({0, 0});
    Render(200);
    ASSERT_FALSE(Mover().IsDraging());
    const Vector3 start = Rig().Position();

    Mover().LinerMove(start.z, 4);
    EXPECT_FALSE(Mover().IsLinearMoving());
    Mover().LinerMove(start.z - 1, 4);  // 0.1 m a frame
    ASSERT_TRUE(Mover().IsLinearMoving());
    for (int frame = 0; frame < 5; ++frame)
        StepFrames();
    ExpectNear(Rig().Position(), start - Vector3(0, 0, 0.5f), 1e-4f);
    for (int frame = 0; frame < 7; ++frame)
        StepFrames();
    EXPECT_FALSE(Mover().IsLinearMoving());
    EXPECT_EQ(Rig().Position().z, start.z - 1);
    ExpectNear(Mover().DestinationPos(), Rig().Position());
}

TEST_F(BattleCameraTest, ShakeMoveStepsThroughItsOffsetsEachFromWhereTheLastEnded) {
    SendInited();
    RenderIntoTheFight();
    Drag({0, 0});
    Render(200);
    const Vector3 start = Rig().Position();
    Mover().ShakeMove(0, {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -2)});
    for (int frame = 0; frame < 2; ++frame)  // 0.05 s: the first step
        StepFrames();
    ExpectNear(Rig().Position(), start + Vector3(1, 0, 0), 1e-4f);
    for (int frame = 0; frame < 10; ++frame)
        StepFrames();
    ExpectNear(Rig().Position(), start + Vector3(1, 1, -2), 1e-4f);
}

TEST_F(BattleCameraTest, ADragDuringAShakeChangesNothing) {
    SendInited();
    RenderIntoTheFight();
    Shake(Config::ShakeUpDown, 15, 1000);
    const Vector3 destination = Mover().DestinationPos();
    Drag({100, 200});
    EXPECT_FALSE(Mover().IsDraging());
    EXPECT_TRUE(Mover().IsFollowing());
    ExpectNear(Mover().DestinationPos(), destination);
}

/// Side A has one army, in the front row at -10 m.
class BattleCameraOneRowTest : public BattleCameraTest {
protected:
    BattleCameraOneRowTest() : BattleCameraTest({Testing::kInfantry}) {}
};

// One row: the first stop lies 1 m beyond it, so the sweep waits 0.1 s, takes 0.2 s to -9 - 0.1 + 2 and
// 0.5 s to -10 + 2, and is over after 0.8 s, where both rows' legs would have taken 1.5 s.
TEST_F(BattleCameraOneRowTest, AFormationOfOneRowSweepsInTwoLegs) {
    ASSERT_EQ(ArmiesByDepth(ASide).size(), 1u);
    ASSERT_EQ(FrontDepthA(), -1000);
    SendInited();
    EXPECT_FLOAT_EQ(Rig().Position().x, 1);
    for (int frame = 0; frame < 12; ++frame)
        StepFrames();
    EXPECT_NEAR(Rig().Position().z, -7.1f, 1e-4f);
    EXPECT_TRUE(Mover().IsShowingAnimation());
    for (int frame = 0; frame < 20; ++frame)
        StepFrames();
    EXPECT_NEAR(Rig().Position().z, -8, 1e-4f);
    EXPECT_FALSE(Mover().IsShowingAnimation());
    EXPECT_TRUE(Mover().IsFollowing());
}

/// A rig outside any battle, with the device's own asset manager, which finds no bundles.
class BattleCameraPostProcessingTest : public Testing::FrameworkTest {
protected:
    explicit BattleCameraPostProcessingTest(Memory memory = Memory::Plenty) : FrameworkTest(memory) {}

    static BattleCamera& MakeRig() {
        return Engine::SceneObject::Create("BattleSceneCamera").AddComponent<BattleCamera>();
    }
};

TEST_F(BattleCameraPostProcessingTest, TheCameraGetsAGlobalVolumeAndALayerEvenWithoutTheirAssets) {
    const Engine::Camera& camera = *MakeRig().GetMainCamera();
    const auto volume = camera.Owner().GetComponent<Engine::PostProcessVolume>();
    const auto layer = camera.Owner().GetComponent<Engine::PostProcessLayer>();
    ASSERT_TRUE(volume && layer);
    EXPECT_TRUE(volume->isGlobal);
    EXPECT_FALSE(volume->profile);
    EXPECT_EQ(layer->volumeTrigger.Get(), &camera.GetTransform());
    EXPECT_EQ(layer->volumeLayer, Engine::LayerBit(LObjectConst::LAYER_SCENEWORLD));
    EXPECT_FALSE(layer->UsableResources());
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(testing::HasSubstr("PostProcessResources  Null")));
}

TEST_F(BattleCameraPostProcessingTest, TheScenesMainCameraStaysWhereItIsAndKeepsItsOwnVolume) {
    Engine::SceneObject& eye = Engine::SceneObject::Create("Eye");
    eye.SetTag(std::string(Engine::kMainCameraTag));
    eye.GetTransform().SetPosition({1, 2, 3});
    eye.AddComponent<Engine::Camera>();
    Engine::PostProcessVolume& own = eye.AddComponent<Engine::PostProcessVolume>();

    BattleCamera& rig = MakeRig();
    EXPECT_EQ(&rig.GetMainCamera()->Owner(), &eye);
    EXPECT_FALSE(eye.GetTransform().Parent());
    ExpectNear(eye.GetTransform().Position(), {1, 2, 3});
    EXPECT_FLOAT_EQ(rig.GetMainCamera()->depth, -1);
    EXPECT_EQ(eye.GetComponent<Engine::PostProcessVolume>().Get(), &own);
    EXPECT_FALSE(own.isGlobal);
    EXPECT_TRUE(eye.GetComponent<Engine::PostProcessLayer>());
    m_log.TakeErrors();
}

class BattleCameraOnASmallDeviceTest : public BattleCameraPostProcessingTest {
protected:
    BattleCameraOnASmallDeviceTest() : BattleCameraPostProcessingTest(Memory::Low) {}
};

TEST_F(BattleCameraOnASmallDeviceTest, ASmallDeviceGoesWithoutPostProcessing) {
    const Engine::Camera& camera = *MakeRig().GetMainCamera();
    EXPECT_FALSE(camera.Owner().GetComponent<Engine::PostProcessVolume>());
    EXPECT_FALSE(camera.Owner().GetComponent<Engine::PostProcessLayer>());
}

}  // namespace
}  // namespace Zorlo
