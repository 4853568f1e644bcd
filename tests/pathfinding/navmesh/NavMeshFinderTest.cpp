/*
 * Checks the route finder on a navigation mesh that is built from boxes in a real scene. The scene
 * works in metres and the finder in whole hundredths of them, so 5 m is 500. A test adds its
 * obstacles, then asks for a finder, which creates the manager and has it build the mesh once.
 * After that, a run of the manager builds the mesh anew and a run of the finder moves it along its
 * route. The first two tests need no scene and cover the steps along a route and the rounding of
 * its corners.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshMgr.h"
#include "pathfinding/navmesh/NavMeshSource.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr int32_t kUnitRadius = 50;
constexpr int32_t kBall = 0;

/// A battle scene with a navigation mesh on a floor of 20 x 24 metres, and the deploy edges of a field
/// that spans it: every target on it lies between the edges.
class NavMeshFinderTest : public BattleTest {
protected:
    // The box is 1 m high with its centre at -0.5, which puts the walkable top at height 0.
    NavMeshFinderTest() { Ground({0, -0.5f, 0}, {20, 1, 24}, 0); }

    ~NavMeshFinderTest() override {
        // Null when a test has never asked for the manager. Then there is only the frame to step.
        if (m_manager)
            Engine::Destroy(Handle<Engine::Object>(m_manager->Owner()));
        StepFrames();
    }

    // Position and size are in metres. An obstacle's centre is at half its height, so that it
    // stands on the floor.
    static NavMeshSource& Ground(Engine::Vector3 centre, Engine::Vector3 size, int32_t area) {
        Engine::SceneObject& object = Engine::SceneObject::Create("ground");
        object.GetTransform().SetPosition(centre);
        NavMeshSource& source = object.AddComponent<NavMeshSource>();
        source.Size = size;
        source.Area = area;
        return source;
    }

    /// Obstacles added before the manager join it by themselves.
    NavMeshMgr& Manager() {
        // Created on first use, so a test can place its obstacles before the first build. Later
        // calls return the same manager and build nothing.
        if (!m_manager) {
            m_manager = &Engine::SceneObject::Create("navmesh").AddComponent<NavMeshMgr>(m_holder);
            // The edges match the floor of 20 x 24 m, in hundredths, and are set before the frame
            // that builds the mesh.
            m_manager->EdgeB1 = {-1000, 0, 1200};
            m_manager->EdgeB2 = {1000, 0, 1200};
            m_manager->EdgeA1 = {-1000, 0, -1200};
            m_manager->EdgeA2 = {1000, 0, -1200};
            StepFrames();  // Its first build.
        }
        return *m_manager;
    }

    NavMeshFinder& Finder(XVector3 position) {
        // The manager makes the finder and lists it until Close, so tests hold only a reference.
        NavMeshFinder& finder = *Manager().CreateFinder(position, kBall, kUnitRadius, 101);
        finder.SetStopDistance(60);
        return finder;
    }

    /// Logic frames of the finder, each with a rebuild, up to its arrival. Its positions.
    std::vector<XVector3> Walk(NavMeshFinder& finder, int frames = 120) {
        std::vector<XVector3> track;
        // The walk also ends when the frames run out, so a caller that needs the arrival has to
        // check IsArrived itself.
        for (int frame = 1; frame <= frames && !finder.IsArrived(); ++frame) {
            // The manager runs first, so the finder moves on the mesh of the same frame.
            Manager().OnRun(frame);
            finder.OnRun();
            track.push_back(finder.MyPos());
        }
        return track;
    }

    NavMeshMgr* m_manager = nullptr;
};

TEST(NavMeshPathPartTest, APartStepsEvenlyToItsEndAndAStepOfZeroGoesThereAtOnce) {
    struct Case {
        int32_t length, step;
        std::vector<int32_t> peeks;
    };
    // The length is divided by the step, rounded down, to get the number of steps, which is at
    // least one. For 100 by 45 that is 2, so each step is 50, longer than asked. For 30 by 45 it
    // would be 0 and becomes 1.
    for (const Case& c : {Case{90, 45, {45, 90}}, Case{100, 45, {50, 100}}, Case{30, 45, {30}},
                          Case{90, 0, {90}}, Case{90, -5, {90}}}) {
        SCOPED_TRACE(testing::Message() << c.length << " by " << c.step);
        NavMeshPathPart part;
        part.Init({0, 0, 0}, {c.length, 0, 0}, c.step);
        std::vector<int32_t> peeks;
        do {
            peeks.push_back(part.Peek().x);
            // The limit of 5 ends the loop if a part never reports that it is finished.
            ++part.Index;
        } while (!part.IsFinished() && peeks.size() < 5);
        EXPECT_EQ(peeks, c.peeks);
    }
}

TEST(NavMeshRoundingTest, CornersRoundHalfToEvenAndLoseTheirHeight) {
    // 12.5 lies halfway and goes to the even 12, on the negative side to -12, while 13.5 below
    // goes to 14. The flag is what drops the height: without it 0.5 becomes 50.
    EXPECT_EQ(RoundToInt100({0.125f, 3.0f, -0.125f}, true), XVector3(12, 0, -12));
    EXPECT_EQ(RoundToInt100({0.135f, 0, 1.005f}, true), XVector3(14, 0, 100));
    EXPECT_EQ(RoundToInt100({0.126f, 0.5f, 0}, false), XVector3(13, 50, 0));
}

// Units walk up and down the field: a route may turn aside, but one that goes back in z is refused.
TEST_F(NavMeshFinderTest, ARouteGoesRoundABoxAndArrives) {
    // Off the origin, where the mesh's height is taken.
    Ground({3, 1, 0}, {2, 2, 2}, Engine::kNavAreaNotWalkable);
    // Start and target lie on the line x = 300, straight through the box, which spans 200 to 400
    // in x and -100 to 100 in z.
    NavMeshFinder& finder = Finder({300, 0, -500});
    finder.SetMoveSpeed(450);
    finder.SetTarget({300, 0, 500}, kUnitRadius);

    const std::vector<XVector3> track = Walk(finder);
    EXPECT_TRUE(finder.IsArrived());
    int32_t widest = 0;
    for (const XVector3& p : track) {
        // The mesh keeps its walker's 30 cm (less a voxel) from the box.
        EXPECT_FALSE(std::abs(p.x - 300) < 120 && std::abs(p.z) < 120) << "in the box at " << p.ToString();
        widest = std::max(widest, std::abs(p.x - 300));
        // The straight way is 1000 long, so this leaves room for the detour but not for wandering
        // off.
        EXPECT_LE(XVector3::Distance(p, track.front()), 1400);
    }
    // The box reaches 100 to each side of the line, so a smaller offset would mean that the way
    // led through it.
    EXPECT_GE(widest, 100) << "the way round";
    EXPECT_EQ(finder.PathPartCount(), 0u) << "arrival clears the route";
    EXPECT_GT(Manager().DataVer(), 1) << "rebuilt while it walks";
}

TEST_F(NavMeshFinderTest, AWalledInGoalIsReportedAndTheFinderHeadsForIt) {
    // Walls round (5 m, 0, 5 m); the ground inside them is of its own.
    Ground({5, 1, 3}, {5, 2, 0.4f}, Engine::kNavAreaNotWalkable);
    // The four walls overlap at their corners. A gap there would join the ground inside to the
    // rest.
    Ground({5, 1, 7}, {5, 2, 0.4f}, Engine::kNavAreaNotWalkable);
    Ground({3, 1, 5}, {0.4f, 2, 5}, Engine::kNavAreaNotWalkable);
    Ground({7, 1, 5}, {0.4f, 2, 5}, Engine::kNavAreaNotWalkable);
    NavMeshFinder& finder = Finder({-500, 0, -500});
    EXPECT_FALSE(finder.CanArrive({500, 0, 500}));

    // From the same start an open goal is reachable, so the refusal above is due to the walls.
    EXPECT_TRUE(finder.CanArrive({-500, 0, 500}));

    finder.SetTarget({500, 0, 500}, kUnitRadius);
    finder.OnRun();
    ASSERT_GT(finder.PathPartCount(), 0u) << "a route that stops short of the walls";
    const int32_t before = XVector3::Distance(finder.MyPos(), {500, 0, 500});
    // The manager does not run here, so the finder follows the mesh and the route it already has.
    for (int step = 0; step < 20; ++step)
        finder.OnRun();
    EXPECT_LT(XVector3::Distance(finder.MyPos(), {500, 0, 500}), before - 500) << "on its way to the walls";
}

TEST_F(NavMeshFinderTest, ATargetBeyondACornerOfTheFieldHasNoAnchors) {
    NavMeshFinder& finder = Finder({0, 0, 0});
    // The target is past the edge in both x and z. Past just one edge it gets a plain side, and
    // inside the field it is Zero.
    EXPECT_EQ(Manager().CheckQuadrant({-1100, 0, 1300}), NavMeshQuadrant::ForwardLeft);
    EXPECT_THAT(finder.GetRoutes({-1100, 0, 1300}, kUnitRadius, 0), SizeIs(0));
    EXPECT_FALSE(finder.CanArrive({-1100, 0, 1300}));
    EXPECT_EQ(Manager().CheckQuadrant({0, 0, 1300}), NavMeshQuadrant::Forward);
    EXPECT_EQ(Manager().CheckQuadrant({1100, 0, 0}), NavMeshQuadrant::Right);
    EXPECT_EQ(Manager().CheckQuadrant({0, 0, 0}), NavMeshQuadrant::Zero);
}

TEST_F(NavMeshFinderTest, AnchorsRingTheFinderOutsideTheHoleThatItsOwnSourceCuts) {
    NavMeshFinder& finder = Finder({0, 0, 0});
    // The first build came before the finder existed, so its own source is cut into the mesh only
    // by this run.
    Manager().OnRun(1);
    std::vector<std::unique_ptr<NavMeshAnchor>> anchors;
    finder.GetAnchorsSphere(anchors, finder.MyPos(), kUnitRadius, true);
    ASSERT_THAT(anchors, SizeIs(8));
    for (const auto& anchor : anchors) {
        const int32_t reach = static_cast<int32_t>(XVector3::Distance(anchor->Pos, {}));
        EXPECT_GE(reach, kUnitRadius) << anchor->Pos.ToString();
        EXPECT_LT(reach, kUnitRadius + 200) << anchor->Pos.ToString();
    }
}

TEST_F(NavMeshFinderTest, ATargetMovedFarOrLateClearsTheRoute) {
    NavMeshFinder& finder = Finder({-500, 0, 0});
    finder.SetTarget({500, 0, 0}, kUnitRadius);
    // Makes the route at once, without a run, so the finder has not moved when the parts are
    // counted.
    finder.FindPath();
    const size_t parts = finder.PathPartCount();
    ASSERT_GT(parts, 0u);

    finder.SetTarget({500, 0, 200}, kUnitRadius);
    EXPECT_EQ(finder.PathPartCount(), parts) << "2 m is near";
    // The distance is taken from the target set last: 401 - 200 = 201, just over the 200 that
    // still passed as near.
    finder.SetTarget({500, 0, 401}, kUnitRadius);
    EXPECT_EQ(finder.PathPartCount(), 0u) << "2.01 m is far";

    EXPECT_THROW(finder.SetTarget(XVector3::undefined, 0), std::invalid_argument);
}

TEST_F(NavMeshFinderTest, AFinderInTheWayBlocksAStepUntilItIsClosed) {
    NavMeshFinder& walker = Finder({-300, 0, 0});
    NavMeshFinder& other = Finder({-180, 0, 0});
    // The two are 120 apart and their radii add up to 100. The step would bring them to 70, while
    // the one to -350 takes them to 170. A step of no length is not blocked.
    EXPECT_TRUE(walker.CheckBlocked(walker.MyPos(), {-250, 0, 0}));
    EXPECT_FALSE(walker.CheckBlocked(walker.MyPos(), {-350, 0, 0})) << "behind it";
    EXPECT_FALSE(walker.CheckBlocked(walker.MyPos(), walker.MyPos()));
    other.Close();
    EXPECT_FALSE(walker.CheckBlocked(walker.MyPos(), {-250, 0, 0})) << "closed";
    // Close also takes the finder off the manager's list, which leaves the walker alone on it.
    EXPECT_THAT(Manager().FinderList(), SizeIs(1));
}

TEST_F(NavMeshFinderTest, TheLiveManagerIsTheInstanceAndEveryPositionMayBeDeployedOn) {
    NavMeshMgr& manager = Manager();
    const int32_t built = manager.DataVer();
    EXPECT_EQ(built, 1);
    // The position is more than a kilometre outside the floor and is still accepted.
    EXPECT_TRUE(NavMeshMgr::CheckMesh({123456, 0, -99999}));
    EXPECT_EQ(NavMeshMgr::Ins.Id(), manager.Id());
}

TEST_F(NavMeshFinderTest, TheRouteLogHasAHeaderALineForEachRunAndAClosingLine) {
    // Set before the manager is created, so that the log has its header. The switch is static and
    // has to be turned off again, or managers of later tests would log too.
    NavMeshMgr::WriteLog = true;
    NavMeshMgr& manager = Manager();
    NavMeshFinder& finder = Finder({-500, 0, 0});
    finder.SetTarget({500, 0, 0}, kUnitRadius);
    manager.OnRun(7);
    // The file is closed before it is read, which also writes the last line.
    manager.CloseLog();
    NavMeshMgr::WriteLog = false;

    // Opened as binary so that the \r\n line ends reach the comparison unchanged.
    std::ifstream file(manager.LogFileName(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("AA\r\nPBDataMd5:"));
    // Two builds are the first one and this run. Two sources are the floor and the one that the
    // finder brings along.
    EXPECT_THAT(text.str(), HasSubstr("\r\n7 2 2 1[M(")) << "frame, builds, sources, then the finder";
    EXPECT_THAT(text.str(), HasSubstr("Over\r\n"));
    EXPECT_EQ(std::filesystem::path(manager.LogFileName()).parent_path().filename(), "Paths");
}

}  // namespace
}  // namespace Zorlo::Testing
