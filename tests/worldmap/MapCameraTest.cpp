/*
 * Drives the world map's camera through touch events and direct calls, then checks its zoom, its
 * place and the cells that the map announces or requests. Touch hands a record to the listeners,
 * StepSeconds runs the frames and the map's two steps, and CellsOf reads what was sent meanwhile.
 * Each test calls Rebuild before it uses Camera(). ScreenOf depends on where the camera stands, so
 * the tests step a frame between placing the camera and aiming a touch.
 */
#include <stdexcept>

#include "config/proto/WorldEnums.pb.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/scene/SceneTouchData.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapUtil.h"
#include "worldmap/SelectionMgr.h"

namespace Zorlo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

class MapCameraTest : public MapFixture {
protected:
    /// The screen's middle, which the camera's centre shows.
    static constexpr glm::vec2 kMiddle{667, 375};

    void Touch(ColdEventId id, SceneTouchData data) {
        m_touch = data;
        auto event = std::make_shared<GameEventArgs>(id);
        // The event stores exactly this pointer type. A std::any gives its value back only for the
        // type it was stored as, so the const must stay in the cast.
        event->SetData(static_cast<const SceneTouchData*>(&m_touch));
        ColdEvent::SendEvent(id, event);
    }

    /// The screen point over a world point, for the camera where it stands now.
    glm::vec2 ScreenOf(const Engine::Vector3& world) const {
        const Engine::Vector3 screen = m_camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A member and not a local of Touch, since the event holds only its address. The next Touch
    // overwrites it.
    SceneTouchData m_touch;
};

// The fixture's system row holds a pair of hundredths for each preference: 1 picks 250 and 400,
// hence 2.5 to 4.0, and 2 picks 300 and 460.
TEST_F(MapCameraTest, ThePreferencePicksTheZoomRangeAndAPinchZoomsIn) {
    struct Case {
        int32_t preference;
        float least;
        float most;
    };
    // A preference outside 0 to 2 falls back to the built-in range, which starts at its normal size.
    for (const Case& c : {Case{1, 2.5f, 4.0f}, Case{2, 3.0f, 4.6f}, Case{5, 2.2f, 4.6f}}) {
        PlayerPrefUtils::SetInt("camera_field", c.preference);
        ColdEvent::SendEvent(ColdEventId::SetMamCameraField);
        Map().Rebuild();
        EXPECT_FLOAT_EQ(Camera().MinZoom(), c.least);
        EXPECT_FLOAT_EQ(Camera().MaxZoom(), c.most);
        EXPECT_FLOAT_EQ(m_camera->orthographicSize, c.preference == 5 ? 3.4f : c.most);
        // Ends this map, so that the next case's Rebuild starts under its own preference.
        Map().Clear();
    }

    PlayerPrefUtils::SetInt("camera_field", 1);
    Map().Rebuild();
    // The march lasts from server time 100 to 200 and the fixture's clock starts at 100, so it is
    // under way while the zoom changes.
    Map().HandleMarchSingle(March(1, Config::Enemy, MarchValueObject::kActGo, 100100, 100110, 100, 200),
                            true);
    // A positive scroll zooms in: one unit takes the size from 4.0 down to 3.52.
    Touch(ColdEventId::SceneTouch_Scroll, {.scroll = 1.0f});
    EXPECT_NEAR(m_camera->orthographicSize, 3.52f, 1e-5f);
    // Zoomed in to the end, the runners hide.
    Touch(ColdEventId::SceneTouch_Scroll, {.scroll = 10.0f});
    // Ten units would go past the near end, so the size stops at the range's least value.
    EXPECT_FLOAT_EQ(m_camera->orthographicSize, 2.5f);
    EXPECT_EQ(Map().HideFlag(), MarchLineUiHideFlag::ByCameraView);
    // One unit outwards leaves the near end, which is enough to clear the flag.
    Touch(ColdEventId::SceneTouch_Scroll, {.scroll = -1.0f});
    EXPECT_EQ(Map().HideFlag(), MarchLineUiHideFlag::None);
}

TEST_F(MapCameraTest, ADragReportsEachNewCentreAndAsksTheServerOnlyAfterIt) {
    Map().Rebuild();
    Map().GotoPos(100, 100);
    StepSeconds(0.02f);
    EXPECT_THAT(CellsOf(ColdEventId::MapSendUpdateView), ElementsAre(XVector2(100, 100)));
    // Drops the request for (100, 100), which would otherwise still be found when the drag is
    // checked for requests.
    ForgetEvents();

    // The finger grabs the centre and pulls the ground one cell (2 units) to the left each step.
    const Engine::Vector3 grabbed = MapUtil::TileToWorldPosRef(100, 100);
    Touch(ColdEventId::SceneTouch_StartDrag, {.pressPosition = kMiddle});
    for (int step = 1; step <= 6; ++step) {
        // The world point stays one cell left of the grabbed one, but its screen point is taken
        // anew each step. With the centre at 101 it already lies two cells left of the middle,
        // which pulls the centre on to 102.
        Touch(ColdEventId::SceneTouch_Drag,
              {.position = ScreenOf(grabbed - Engine::Vector3(2, 0, 0)), .delta = {-1, 0}});
        StepSeconds(0.02f);
    }
    EXPECT_THAT(CellsOf(ColdEventId::MapUIUpdatePos),
                ElementsAre(XVector2(101, 100), XVector2(102, 100), XVector2(103, 100), XVector2(104, 100),
                            XVector2(105, 100), XVector2(106, 100)));
    EXPECT_THAT(CellsOf(ColdEventId::MapSendUpdateView), IsEmpty());

    Touch(ColdEventId::SceneTouch_EndDrag, {});
    // The request waits about half a second after the finger lifts: it is still absent after these
    // 24 frames and has come after three more, once and for the last centre.
    StepSeconds(0.48f);
    EXPECT_THAT(CellsOf(ColdEventId::MapSendUpdateView), IsEmpty());
    StepSeconds(0.06f);
    EXPECT_THAT(CellsOf(ColdEventId::MapSendUpdateView), ElementsAre(XVector2(106, 100)));
}

TEST_F(MapCameraTest, ACameraThatTheSceneTakesAwayHearsNoMore) {
    Map().Rebuild();
    // Destroys the scene object under the map while the map itself lives on. The two events sent
    // afterwards must find no listener that still uses the lost camera.
    m_camera->Owner().DestroyNow();
    StepFrames();
    ColdEvent::SendEvent(ColdEventId::SetMamCameraField);
    Touch(ColdEventId::SceneTouch_Scroll, {.scroll = 1.0f});
    EXPECT_FALSE(Map().GetMapLogicCamera());
}

TEST_F(MapCameraTest, UpdateViewAsksAgainOnlyNearTheLastCentreAsked) {
    Map().Rebuild();
    Map().GotoPos(100, 100);
    ForgetEvents();
    // This cell is 3 columns and 5 rows from (100, 100) and is asked for. The next is 7 columns
    // and 5 rows from this one, so it is refused and the net centre stays.
    Map().UpdateView({103, 105});
    Map().UpdateView({110, 100});
    EXPECT_THAT(CellsOf(ColdEventId::MapSendUpdateView), ElementsAre(XVector2(103, 105)));
    EXPECT_EQ(Map().GetNetLogic(), XVector2(103, 105));
}

TEST_F(MapCameraTest, AShortGlideMovesAndALongOneJumps) {
    Map().Rebuild();
    Map().GotoPos(100, 100);
    const Engine::Vector3 start = Camera().TargetPosition();
    std::vector<bool> answers;
    // The limit is 10 units: 9.9 glides and answers true when it ends, while exactly 10 jumps and
    // answers false.
    Map().TweenToPosition(start + Engine::Vector3(9.9f, 0, 0),
                          [&answers](bool glided) { answers.push_back(glided); });
    EXPECT_TRUE(Camera().IsInputLocked());
    // After 23 frames the glide still runs; five more see it finished and the input unlocked.
    StepSeconds(0.46f);
    EXPECT_THAT(answers, IsEmpty());
    StepSeconds(0.1f);
    EXPECT_THAT(answers, ElementsAre(true));
    ExpectNear(m_camera->GetTransform().Position(), start + Engine::Vector3(9.9f, 0, 0));
    EXPECT_FALSE(Camera().IsInputLocked());

    const Engine::Vector3 there = Camera().TargetPosition();
    Map().TweenToPosition(there + Engine::Vector3(10, 0, 0),
                          [&answers](bool glided) { answers.push_back(glided); });
    // The jump has answered before TweenToPosition returns, with no frame between.
    EXPECT_THAT(answers, ElementsAre(true, false));
    StepSeconds(0.02f);
    ExpectNear(m_camera->GetTransform().Position(), there + Engine::Vector3(10, 0, 0));
}

// A caller's callback that fails is logged where it runs; the glide or the jump has happened all the same.
TEST_F(MapCameraTest, AGlideWhoseCallbackFailsIsLoggedAndStillMoves) {
    Map().Rebuild();
    Map().GotoPos(100, 100);
    const Engine::Vector3 start = Camera().TargetPosition();
    const auto fails = [](bool) { throw std::runtime_error("the caller fails"); };
    Map().TweenToPosition(start + Engine::Vector3(5, 0, 0), fails);
    // Longer than a glide takes, so the first callback has thrown by now. The second throws during
    // the jump's own call.
    StepSeconds(0.6f);
    ExpectNear(m_camera->GetTransform().Position(), start + Engine::Vector3(5, 0, 0));
    Map().TweenToPosition(start + Engine::Vector3(50, 0, 0), fails);
    EXPECT_FALSE(Camera().IsInputLocked());
    EXPECT_EQ(Camera().TargetPosition().x, start.x + 50);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(EndsWith("callback error, std::runtime_error: the caller fails"),
                            EndsWith("callback error, std::runtime_error: the caller fails")));
}

TEST_F(MapCameraTest, PositionsAreKeptOnTheMapAndAtTheCamerasHeight) {
    Map().Rebuild();
    // Placed before any move, the camera stays at its height.
    StepSeconds(0.02f);
    // The limits apply to moves and not to this first placement: x is 0 here, though a move to the
    // left edge ends at 3.
    ExpectNear(m_camera->GetTransform().Position(), {0, MapCamera::YHeight, 0});
    Map().GotoWorld({2500, 7, -600});
    StepSeconds(0.02f);
    // x and z are each held within the map, and the height asked for, 7, is ignored.
    ExpectNear(m_camera->GetTransform().Position(), {1998, MapCamera::YHeight, -499});
    Map().GotoWorld({-5, 0, 3});
    StepSeconds(0.02f);
    ExpectNear(m_camera->GetTransform().Position(), {3, MapCamera::YHeight, -1.5f});
}

TEST_F(MapCameraTest, ATapOnTheGroundSelectsTheCellUnderIt) {
    LoadMapRows(R"(CfgMapLandList { ReferId: 1 LandType: Resource Level: 1 })");
    // Every cell gets the land of the row above, so the tapped cell has a configured land type.
    FillCells(1);
    Map().Rebuild();
    Map().GotoPos(100, 100);
    StepSeconds(0.02f);
    Touch(ColdEventId::SceneTouch_Click, {.position = ScreenOf(MapUtil::TileToWorldPosRef(102, 103))});
    EXPECT_EQ(SelectionMgr::instance().CurrentClickLogic, XVector2(102, 103));
    EXPECT_THAT(CellsOf(ColdEventId::MapCellClick), ElementsAre(XVector2(102, 103)));
    // A record that is not a touch is an error of the sender.
    EXPECT_THROW(
        Camera().OnTouchScrollWheel(std::make_shared<GameEventArgs>(ColdEventId::SceneTouch_Scroll, 1)),
        std::bad_any_cast);
}

}  // namespace
}  // namespace Zorlo::Testing
