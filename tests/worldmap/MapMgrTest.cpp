/*
 * Runs a map through its whole life: Rebuild builds it, marches come in singly or as lists, the
 * cameras and terrain follow, and Clear takes it down again. A march is filed as real or dummy by
 * the second argument of HandleMarchSingle, and GetMarchEntity finds either kind by id. OnRun
 * drops a real march whose time is over. Calls made before Rebuild, after Clear or after a failed
 * build must do no harm and give empty answers.
 */
#include "config/proto/WorldEnums.pb.h"
#include "framework/core/facades/XObject.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::Testing {
namespace {

// A cell index is column + 1000 * row, so these are the cells (100, 100) and (110, 100), ten
// columns apart in one row.
constexpr int32_t kFrom = 100 + 1000 * 100;
constexpr int32_t kTo = 110 + 1000 * 100;

class MapMgrTest : public MapFixture {
protected:
    // Runs from time 100 to 200. The tests look each march up again as MarchId(7, army), so the
    // army number alone tells the marches of one test apart.
    static MarchValueObject Going(int32_t army, Config::ECRelationShip relation = Config::Enemy) {
        return March(army, relation, MarchValueObject::kActGo, kFrom, kTo, 100, 200);
    }
    // The march must exist, because its entity is used without a null check.
    static bool RunnerShown(int32_t army) {
        return Map().GetMarchEntity(MarchId(7, army))->RunnerTf()->Owner().IsActiveSelf();
    }
};

TEST_F(MapMgrTest, AFlushedListRemovesEveryMarchButThePlayersOwn) {
    Map().Rebuild();
    const MarchValueObject marches[] = {Going(1, Config::Self), Going(2), Going(3)};
    Map().HandleMarchList(marches, false);
    EXPECT_EQ(Map().RealMarchCount(), 3);

    // Without the flush, marches missing from a list stay.
    Map().HandleMarchList(std::span(marches).subspan(2), false);
    EXPECT_EQ(Map().RealMarchCount(), 3);

    // An empty list with the flush names no march to keep, so 2 and 3 go; army 1 stays because its
    // relation is Self.
    Map().HandleMarchList({}, true);
    EXPECT_EQ(Map().RealMarchCount(), 1);
    ASSERT_NE(Map().GetMarchEntity(MarchId(7, 1)), nullptr);
    EXPECT_TRUE(Map().GetMarchEntity(MarchId(7, 1))->SceneObject());
    // The removed marches' objects went back to the pool.
    EXPECT_EQ(Map().MarchLineRoot()->ChildCount(), 1u);
}

// Removing the highlighted march ends the look-at; a listener that reconciles again from there is served
// once the list under way is done, and the newer list has the last word.
TEST_F(MapMgrTest, AListHandedInWhileOneIsReconciledWaitsForIt) {
    Map().Rebuild();
    const MarchValueObject marches[] = {Going(1, Config::Self), Going(2), Going(3)};
    Map().HandleMarchList(marches, false);
    // March 2 becomes the highlighted one, so its removal by the flush below raises
    // QuitCurrentLookAtMarch.
    Map().GetMarchEntity(MarchId(7, 2))->OnSelect(true);
    const MarchValueObject newer[] = {Going(4)};
    int reconciled = 0;
    // The listener holds newer and reconciled by reference, so both must outlive every firing of
    // the event.
    ColdEvent::RegisterEvent(ColdEventId::QuitCurrentLookAtMarch, [&](const EventPtr&) {
        ++reconciled;
        Map().HandleMarchList(newer, true);
        // Nothing of the newer list is done before the first is.
        EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 4)), nullptr);
    });

    // The list under way holds army 3 alone: its flush removes 2, which fires the listener, and
    // keeps 3. Then the waiting list is served: it removes 3 and adds 4. With the player's own
    // march 1 that leaves 1 and 4.
    Map().HandleMarchList(std::span(marches).subspan(2), true);
    // Removing 3 for the newer list raises no second event, since 3 was never highlighted.
    EXPECT_EQ(reconciled, 1);
    EXPECT_EQ(Map().RealMarchCount(), 2);
    EXPECT_NE(Map().GetMarchEntity(MarchId(7, 1)), nullptr);
    EXPECT_NE(Map().GetMarchEntity(MarchId(7, 4)), nullptr);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 3)), nullptr);
    EXPECT_EQ(Map().MarchLineRoot()->ChildCount(), 2u);
    EXPECT_EQ(MarchEntity::HighEntity(), nullptr);
}

TEST_F(MapMgrTest, OnlyAChangedValueRefreshesAMarch) {
    Map().Rebuild();
    Map().HandleMarchSingle(Going(1), true);
    MarchEntity* march = Map().GetMarchEntity(MarchId(7, 1));
    // Only Dummy differs, and that flag does not count as a change: the entity stays and its
    // stored value keeps Dummy false.
    MarchValueObject dummyOnly = Going(1);
    dummyOnly.Dummy = true;
    Map().HandleMarchSingle(dummyOnly, true);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 1)), march);
    EXPECT_FALSE(march->Value().Dummy);

    MarchValueObject later = Going(1);
    later.EndTime = 300;
    // EndTime moves from 200 to 300, which does count. The entity is refreshed in place, so the
    // pointer taken earlier can still be read.
    Map().HandleMarchSingle(later, true);
    EXPECT_EQ(Map().RealMarchCount(), 1);
    EXPECT_EQ(march->Value().EndTime, 300);
}

TEST_F(MapMgrTest, ARepeatedDummyIdRefreshesTheDummyMarch) {
    Map().Rebuild();
    Map().HandleMarchSingle(Going(1), false);
    MarchEntity* dummy = Map().GetMarchEntity(MarchId(7, 1));
    MarchValueObject later = Going(1);
    later.EndTime = 300;
    // The id is already among the dummies, so the entity takes the new value and no second one is
    // made.
    Map().HandleMarchSingle(later, false);
    EXPECT_EQ(Map().DummyMarchCount(), 1);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 1)), dummy);
    EXPECT_EQ(dummy->Value().EndTime, 300);
    // Only one object of the march stands under the line root.
    EXPECT_EQ(Map().MarchLineRoot()->ChildCount(), 1u);
}

TEST_F(MapMgrTest, AnEndedRealMarchGivesWayToTheDummyOfItsId) {
    Map().Rebuild();
    // This real march runs from 10 to 90 and the dummy from 100 to 200, so BeginTime tells which
    // of the two a lookup returned. While both exist the real one answers.
    Map().HandleMarchSingle(March(1, Config::Enemy, MarchValueObject::kActGo, kFrom, kTo, 10, 90), true);
    Map().HandleMarchSingle(Going(1), false);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 1))->Value().BeginTime, 10);
    Map().OnRun();
    EXPECT_EQ(Map().RealMarchCount(), 0);
    ASSERT_NE(Map().GetMarchEntity(MarchId(7, 1)), nullptr);
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 1))->Value().BeginTime, 100);
    // Direct removal does not touch dummies, so the count stays at 1.
    Map().RmMarchDirectly(MarchId(7, 1));
    EXPECT_EQ(Map().DummyMarchCount(), 1);
}

TEST_F(MapMgrTest, HidingTheSceneAndZoomingInHideTheRealRunners) {
    Map().Rebuild();
    Map().HandleMarchSingle(Going(1), true);
    Map().HandleMarchSingle(Going(2), false);
    Map().Hide();
    Map().ZoomMin(true);
    // Each cause of hiding has its own bit, and the runner shows only once both are cleared. Show
    // takes away ByScene alone, so the runner has to wait for ZoomMin(false).
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 1))->HideFlag(),
              MarchLineUiHideFlag::ByScene | MarchLineUiHideFlag::ByCameraView);
    EXPECT_FALSE(RunnerShown(1));
    EXPECT_FALSE(m_camera->IsEnabled());
    EXPECT_FALSE(Camera().IsEnabled());

    Map().Show();
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 1))->HideFlag(), MarchLineUiHideFlag::ByCameraView);
    EXPECT_TRUE(m_camera->IsEnabled());
    Map().ZoomMin(false);
    EXPECT_TRUE(RunnerShown(1));
    // A dummy march keeps the flags it was made with, as does a march made while the scene is hidden.
    EXPECT_EQ(Map().GetMarchEntity(MarchId(7, 2))->HideFlag(), MarchLineUiHideFlag::None);
    Map().Hide();
    Map().HandleMarchSingle(Going(3), true);
    EXPECT_FALSE(RunnerShown(3));
}

TEST_F(MapMgrTest, WithoutACameraTheCameraOperationsAnswerNothing) {
    EXPECT_EQ(Map().GetCameraCenterLogic(), XVector2::zero);
    EXPECT_EQ(Map().GetNetLogic(), XVector2::zero);
    EXPECT_FALSE(Map().GetMapCamera());
    // There is no camera to move yet; these two calls need only return without failing.
    Map().GotoPos(10, 10);
    Map().TweenToPosition({1, 0, 1}, {});

    Map().Rebuild();
    Map().GotoPos(100, 100);
    EXPECT_EQ(Map().GetCameraCenterLogic(), XVector2(100, 100));
    EXPECT_EQ(Map().GetMapCamera(), m_camera);
    Map().Clear();
    EXPECT_EQ(Map().GetCameraCenterLogic(), XVector2::zero);
    EXPECT_FALSE(Map().GetMapCamera());
}

TEST_F(MapMgrTest, TheTerrainFollowsTheCameraAtAnEvenRowAndGoesWithTheMap) {
    EXPECT_FALSE(Map().IsBright(0));
    EXPECT_EQ(Map().GetMergeShadow(), nullptr);
    Map().Rebuild();
    ASSERT_NE(Map().Terrain(), nullptr);
    EXPECT_TRUE(Map().Terrain()->IsInit());
    EXPECT_TRUE(Map().Fog());
    // Row 101 is odd, so the terrain is refreshed at row 100; the column is taken as it is.
    Map().GotoPos(100, 101);
    EXPECT_EQ(Map().Terrain()->X(), 100);
    EXPECT_EQ(Map().Terrain()->Y(), 100);
    EXPECT_NE(Map().GetMergeShadow(), nullptr);

    Map().Clear();
    EXPECT_EQ(Map().Terrain(), nullptr);
    EXPECT_FALSE(Map().Fog());
    EXPECT_EQ(Map().GetMergeShadow(), nullptr);
    // With the terrain gone, both refreshes must return without touching it.
    Map().RefreshShadow();
    Map().RefreshMesh(100, 100);
}

TEST_F(MapMgrTest, AMissingRootTemplateBuildsNothing) {
    // An empty template now stands under the root's path, so Rebuild finds nothing to copy and
    // must stop before any part of the map is made.
    m_assets->Add(std::string(MapMgr::MapRootPath), {});
    Map().Rebuild();
    EXPECT_THAT(m_log.TakeErrors(), ::testing::Contains(::testing::HasSubstr("MapRoot path error")));
    EXPECT_FALSE(Map().GetMapLogicCamera());
    EXPECT_FALSE(Map().MarchLineRoot());
    EXPECT_EQ(Map().Terrain(), nullptr);
}

// The terrain is drawn on the ground's three layers.
TEST_F(MapMgrTest, ARootWithoutItsGroundLayersLeavesTheMapEmpty) {
    for (const std::string_view missing : {"GroundMesh", "Layer0", "Layer1", "Layer2"}) {
        SCOPED_TRACE(missing);
        // Each pass removes one part, so it needs a root that has all its parts again.
        Engine::SceneObject& root = MapRootTemplate();
        const Handle<Engine::Transform> part = missing == "GroundMesh"
                                                   ? root.GetTransform().Find(missing)
                                                   : root.GetTransform().Find("GroundMesh")->Find(missing);
        ASSERT_TRUE(part);
        // The part has to be gone before Rebuild reads the template, hence the immediate
        // destruction.
        XObject::DestroyImmediate(part->Owner());
        m_assets->Add(std::string(MapMgr::MapRootPath), root);

        EXPECT_NO_THROW(Map().Rebuild());
        // Exactly one message is allowed, even for GroundMesh, whose loss takes the three layers
        // with it.
        EXPECT_THAT(m_log.TakeErrors(),
                    ::testing::ElementsAre(::testing::EndsWith("] MapRoot has no " + std::string(missing))));
        EXPECT_EQ(Map().Terrain(), nullptr);
        EXPECT_FALSE(Map().GetMapLogicCamera());
        EXPECT_FALSE(Map().Fog());
        EXPECT_FALSE(Map().MarchLineRoot());
        Map().GotoPos(100, 100);
        Map().Clear();
    }
}

TEST_F(MapMgrTest, SetOrthographicSizeAnimatesTowardTheCurrentZoom) {
    Map().Rebuild();
    m_camera->fieldOfView = 60;
    // With -1 the animation ends at the logic camera's TargetZoom, not at -1, and 0.6 seconds are
    // enough to finish it.
    Map().SetOrthographicSize(-1);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(m_camera->fieldOfView, Camera().TargetZoom());
}

TEST_F(MapMgrTest, GmTestDescribesTheFirstMarch) {
    EXPECT_EQ(Map().GMTest(), "");
    Map().Rebuild();
    // A dummy march is enough to be described; no real one is needed.
    Map().HandleMarchSingle(Going(2), false);
    EXPECT_THAT(Map().GMTest(), ::testing::StartsWith("abs:"));
    EXPECT_THAT(Map().GMTest(), ::testing::HasSubstr("\ntime.ms:"));
}

}  // namespace
}  // namespace Zorlo::Testing
