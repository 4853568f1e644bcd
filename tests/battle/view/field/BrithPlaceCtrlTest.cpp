/*
 * Checks where a birth place marker stands for either side, which offset its materials receive,
 * and how a smooth change of that offset runs over several frames. The fixture loads one stage row
 * and selects it before a marker is added, because the marker already looks up its row at that
 * point. Table lengths and map scopes are in centimetres, while scene positions are in metres.
 */
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapRecords.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/view/field/BrithPlaceCtrl.h"
#include "battle/view/field/ViewHolderFixture.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "math/XDefine.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;
using Engine::Material;
using Engine::SceneObject;

constexpr int32_t kStageId = 7;

/// A stage whose birth places are at most 4 m deep.
class BrithPlaceCtrlTest : public Testing::ViewHolderTest {
protected:
    BrithPlaceCtrlTest() {
        Start();
        Testing::LoadConfig(
            "CfgBattleStageList { StageId: 7 BirthPlaceLen: 400 BirthPlaceA: 0.5 BirthPlaceB: 0.2 }");
        View().StageInfo().m_stageId = kStageId;
    }
    // The smooth-change test alters the static frame rate, which would otherwise carry over into
    // later tests.
    ~BrithPlaceCtrlTest() override { XDefine::ResetRenderFrame(); }

    /// A marker whose renderer has two materials.
    static BrithPlaceCtrl& Marker() {
        SceneObject& marker = SceneObject::Create("Marker");
        SceneObject& ground = SceneObject::Create("Ground");
        ground.GetTransform().SetParent(marker.GetTransform());
        auto& renderer = ground.AddComponent<Engine::MeshRenderer>();
        renderer.sharedMaterials = {Engine::Object::Create<Material>(), Engine::Object::Create<Material>()};
        return marker.AddComponent<BrithPlaceCtrl>();
    }

    static void PlayAs(LBattleSide side) {
        auto player = std::make_shared<LBattlePlayer>(View().Root().LogicHolder());
        player->m_battleSide = side;
        View().StageInfo().m_selfMaster = player;
    }

    static MapScopeData Scope(int32_t centreZ, int32_t depth) {
        MapScopeData scope;
        // Centre x, centre z, width and depth: a depth of 600 around a centre of 1000 spans 7 m to
        // 13 m.
        scope.m_rect = {300, centreZ, 2000, depth};
        scope.m_name = "birth_a";
        return scope;
    }

    static float OffsetOf(const BrithPlaceCtrl& marker, size_t material) {
        // CreateGround leaves the marker inactive, so the lookup passes true to reach the renderer
        // below it.
        auto& renderer = *marker.Owner().GetComponentInChildren<Engine::Renderer>(true);
        return renderer.Materials().at(material)->GetFloat(BrithPlaceCtrl::kOffsetProperty);
    }
};

TEST_F(BrithPlaceCtrlTest, TheMarkerStandsHalfTheLongestLengthBeforeTheScopesRearEdge) {
    BrithPlaceCtrl& marker = Marker();
    EXPECT_FLOAT_EQ(marker.MaxLength(), 4);
    SceneObject& ground = marker.CreateGround(Scope(1000, 600));
    EXPECT_EQ(&ground, &marker.Owner());
    EXPECT_FALSE(ground.IsActiveSelf());
    EXPECT_EQ(ground.Name(), "birth_a");
    const Engine::Vector3 position = ground.GetTransform().Position();
    EXPECT_FLOAT_EQ(position.x, 3);
    EXPECT_FLOAT_EQ(position.y, 0.1f);
    // The centre at 10 less half the depth, 3, puts the rear edge at 7; half the longest length,
    // 2, is added to that.
    EXPECT_FLOAT_EQ(position.z, 9);
    EXPECT_NEAR(Engine::ToEulerDegrees(ground.GetTransform().LocalRotation()).y, 0, 1e-3);
}

TEST_F(BrithPlaceCtrlTest, SideBSeesItFromTheOtherEndTurnedHalfRound) {
    PlayAs(LBattleSide::BSide);
    SceneObject& ground = Marker().CreateGround(Scope(1000, 600));
    // Seen from the other end the rear edge is 10 + 3 = 13, and the 2 is taken off.
    EXPECT_FLOAT_EQ(ground.GetTransform().Position().z, 11);
    EXPECT_NEAR(Engine::ToEulerDegrees(ground.GetTransform().LocalRotation()).y, 180, 1e-3);
}

TEST_F(BrithPlaceCtrlTest, TheOffsetShowsTheDepthAgainstTheLongestAndStaysWithinRange) {
    BrithPlaceCtrl& marker = Marker();
    marker.CreateGround(Scope(1000, 400));
    // A depth of 4 m equals the longest, which leaves only BirthPlaceB.
    EXPECT_FLOAT_EQ(OffsetOf(marker, 0), 0.2f);
    EXPECT_FLOAT_EQ(OffsetOf(marker, 1), 0.2f);
    marker.SetBrithPlaceLength(0, 0, false);
    // With no length the whole of BirthPlaceA comes on top: 0.5 + 0.2 = 0.7.
    EXPECT_FLOAT_EQ(marker.GetRenderOffset(), 0.7f);
    marker.SetRenderOffset(2.5f);
    EXPECT_FLOAT_EQ(marker.GetRenderOffset(), 1);
    marker.SetRenderOffset(-1);
    EXPECT_FLOAT_EQ(marker.GetRenderOffset(), 0);
}

TEST_F(BrithPlaceCtrlTest, ASmoothChangeTakesTheRenderedFramesOfAHundredMilliseconds) {
    // 100 ms is 6 frames at 60 a second and 3 at 30.
    for (const auto& [rate, frames] : {std::pair{60, 6}, std::pair{30, 3}}) {
        XDefine::RENDER_FRAME_RATE = rate;
        BrithPlaceCtrl& marker = Marker();
        marker.SetRenderOffset(0.2f);
        marker.SetBrithPlaceLength(0, 0, true);
        // Stops one frame short, where the offset must still lie strictly between both ends; the
        // next frame has to land exactly on the target.
        StepFrames(frames - 1);
        EXPECT_TRUE(marker.IsSmoothMoving()) << rate;
        EXPECT_GT(marker.GetRenderOffset(), 0.2f);
        EXPECT_LT(marker.GetRenderOffset(), 0.7f);
        StepFrames();
        EXPECT_FALSE(marker.IsSmoothMoving()) << rate;
        EXPECT_FLOAT_EQ(marker.GetRenderOffset(), 0.7f);
    }
}

TEST_F(BrithPlaceCtrlTest, AStageWithoutARowIsLoggedAndItsMarkerShowsNoOffset) {
    View().StageInfo().m_stageId = 8;
    BrithPlaceCtrl& marker = Marker();
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("BrithPlaceCtrl error8")));
    EXPECT_EQ(marker.MaxLength(), 0);
    // Zero depth meets a longest length of zero here. A plain 0/0 would give NaN, which equals
    // nothing, so the check below rules that out too.
    marker.CreateGround(Scope(1000, 0));
    EXPECT_EQ(marker.GetRenderOffset(), 0);
}

}  // namespace
}  // namespace Zorlo
