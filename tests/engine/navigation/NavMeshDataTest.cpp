/*
 * Builds small meshes from boxes, waiting for each build, and asks them for paths and for the
 * nearest ground. Built gives each mesh the same Walker settings and bounds, so the margins in the
 * checks follow from a radius of 0.3 m and voxels of 0.1 m. The last test asks through the NavMesh
 * registry instead of the data itself.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>

#include "engine/navigation/NavMesh.h"

namespace Zorlo::Engine {
namespace {

using testing::SizeIs;

constexpr int32_t kWalkable = 1;  // Area 0 alone.

NavMeshBuildSettings Walker() {
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.3f;
    settings.agentHeight = 2.0f;
    settings.voxelSize = 0.1f;
    settings.overrideVoxelSize = true;
    settings.tileSize = 64;
    settings.overrideTileSize = true;
    settings.minRegionArea = 0.1f;
    return settings;
}

NavMeshBuildSource Box(Vector3 centre, Vector3 size, int32_t area) {
    NavMeshBuildSource source;
    source.shape = NavMeshBuildSourceShape::Box;
    source.size = size;
    source.transform = glm::translate(Matrix(1), centre);
    source.area = area;
    return source;
}

/// A floor of 20 x 20 metres whose top is at height 0.
NavMeshBuildSource Floor() { return Box({0, -0.5f, 0}, {20, 1, 20}, 0); }

// A centre and a size: the mesh may reach from -10 to 10 in x and z and from -3 to 3 in height.
constexpr NavMeshBounds kBounds{{0, 0, 0}, {20, 6, 20}};

/// The shortest distance in x and z from the segment's points to the point.
float FlatDistance(Vector3 a, Vector3 b, Vector3 p) {
    const glm::vec2 a2(a.x, a.z), b2(b.x, b.z), p2(p.x, p.z);
    const glm::vec2 ab = b2 - a2;
    // The share of the way from a to b at which the point is nearest, held to the segment's ends.
    // For a (0, 0), b (4, 0) and p (6, 3) it is 24 / 16 = 1.5, held to 1, so the distance is taken
    // from b. The ends must differ in x or z, or this divides by zero.
    const float t = glm::clamp(glm::dot(p2 - a2, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(a2 + ab * t, p2);
}

class NavMeshDataTest : public testing::Test {
protected:
    std::shared_ptr<NavMeshData> Built(std::vector<NavMeshBuildSource> sources) {
        auto data = std::make_shared<NavMeshData>();
        // An ASSERT would return without a value, which this function cannot do; after a failed
        // build the test is marked failed but runs on.
        EXPECT_TRUE(data->Update(Walker(), sources, kBounds));
        return data;
    }
};

TEST_F(NavMeshDataTest, APathGoesRoundABoxThatStandsInTheWay) {
    // The box must block the way both as an obstacle of the floor's own area, 2 m high, and as one
    // marked not walkable.
    for (const int32_t area : {0, kNavAreaNotWalkable}) {
        SCOPED_TRACE(area);
        const auto data = Built({Floor(), Box({0, 1, 0}, {4, 2, 4}, area)});
        NavMeshPath path;
        ASSERT_TRUE(data->CalculatePath({-6, 0, 0}, {6, 0, 0}, kWalkable, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        // The corners include both ends, so a straight path has two and a third means a turn.
        ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the box";
        EXPECT_NEAR(path.corners.front().x, -6, 0.05f);
        EXPECT_NEAR(path.corners.back().x, 6, 0.05f);
        // Every leg keeps the walker's radius (less a voxel) from the box, whose sides are 2 m from its
        // middle.
        for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const Vector3 a = path.corners[i], b = path.corners[i + 1];
            for (const Vector3 corner :
                 {Vector3(2, 0, 2), Vector3(-2, 0, 2), Vector3(2, 0, -2), Vector3(-2, 0, -2)})
                EXPECT_GE(FlatDistance(a, b, corner), 0.2f);
            // The distances to the corners alone would let a leg through the middle pass: the line
            // from (-6, 0) to (6, 0) stays 2 m from all four. Its middle, (0, 0), gives it away.
            const Vector3 middle = (a + b) / 2.0f;
            EXPECT_FALSE(std::abs(middle.x) < 2 && std::abs(middle.z) < 2) << "a leg crosses the box";
        }
    }
}

TEST_F(NavMeshDataTest, AGoalWalledInIsReportedAsOutOfReach) {
    // A ring of four walls round (5, 5); a path can only lead up to the outside of the ring.
    const auto data = Built({Floor(), Box({5, 1, 3}, {5, 2, 0.6f}, 1), Box({5, 1, 7}, {5, 2, 0.6f}, 1),
                             Box({3, 1, 5}, {0.6f, 2, 5}, 1), Box({7, 1, 5}, {0.6f, 2, 5}, 1)});
    NavMeshHit hit;
    // With ground at the goal itself, the partial path below must come from the walls and not from
    // a goal off the mesh.
    ASSERT_TRUE(data->SamplePosition({5, 0, 5}, hit, 0.1f, kWalkable)) << "the inside is ground of its own";

    NavMeshPath path;
    // A path that stops short still counts as found; only its status tells that the goal was not
    // reached.
    EXPECT_TRUE(data->CalculatePath({-6, 0, -6}, {5, 0, 5}, kWalkable, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // The outer faces of the walls lie 2.3 m from the goal, 2 to the middle of a wall and half its
    // 0.6, so a path that ends outside the ring passes this easily.
    EXPECT_GT(glm::distance(path.corners.back(), Vector3(5, 0, 5)), 1.5f);

    // Bit n of the mask admits area n. With no ground to walk on at all the call fails, unlike the
    // partial path above.
    EXPECT_FALSE(data->CalculatePath({-6, 0, -6}, {5, 0, 5}, 1 << 3, path)) << "no ground of area 3";
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshDataTest, SamplingFindsTheGroundWithinTheDistanceAndOnlyThere) {
    // The second box has no height, yet it must take the ground from -1 to 1 in x and z out of the
    // mesh.
    const auto data = Built({Floor(), Box({0, 0, 0}, {2, 0, 2}, kNavAreaNotWalkable)});
    NavMeshHit hit;
    ASSERT_TRUE(data->SamplePosition({5, 0.5f, 5}, hit, 1.0f, kWalkable));
    EXPECT_NEAR(hit.position.x, 5, 1e-4f);
    EXPECT_NEAR(hit.position.z, 5, 1e-4f);
    EXPECT_NEAR(hit.position.y, 0, 0.1f);
    // The height found may be off by up to a voxel, so the distance is checked against that height
    // and not against a flat 0.5.
    EXPECT_NEAR(hit.distance, 0.5f - hit.position.y, 1e-4f);

    EXPECT_FALSE(data->SamplePosition({5, 0.5f, 5}, hit, 0.3f, kWalkable)) << "too far above";
    EXPECT_FALSE(hit.hit);
    // The nearest ground is at least 1 m away, at the edge of the carving, and so beyond the 0.5 m
    // allowed.
    EXPECT_FALSE(data->SamplePosition({0, 0, 0}, hit, 0.5f, kWalkable)) << "a flat carving of 2 m";
    EXPECT_FALSE(data->SamplePosition({30, 0, 0}, hit, 1.0f, kWalkable)) << "outside the bounds";
}

TEST_F(NavMeshDataTest, AFailedBuildKeepsTheMeshBefore) {
    const auto data = Built({Floor()});
    NavMeshBuildSettings broken = Walker();
    broken.voxelSize = 0;
    EXPECT_THAT(broken.ValidationReport(kBounds), SizeIs(1));
    // Without sources, a build that went through would leave no floor, so the sample below can
    // succeed only on the old mesh.
    const std::vector<NavMeshBuildSource> none;
    EXPECT_FALSE(data->Update(broken, none, kBounds));
    NavMeshHit hit;
    EXPECT_TRUE(data->SamplePosition({1, 0, 1}, hit, 0.2f, kWalkable));
}

TEST_F(NavMeshDataTest, QueriesGoOverTheRegisteredMeshes) {
    NavMeshHit hit;
    // The test keeps no pointer to the data, so the registration alone holds the mesh until it is
    // removed by this id.
    const int32_t id = NavMesh::AddNavMeshData(Built({Floor()}));
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 0.2f, kWalkable));
    EXPECT_FALSE(NavMesh::Edges().empty());
    NavMesh::RemoveNavMeshData(id);
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 0.2f, kWalkable));
    EXPECT_TRUE(NavMesh::Edges().empty());
}

}  // namespace
}  // namespace Zorlo::Engine
