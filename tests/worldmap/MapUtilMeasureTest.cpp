/*
 * Checks the map's measures: the distance between two cells, the march time derived from it, and
 * the vertex and index arrays of the two terrain meshes. Distances and mesh corners are compared
 * with values worked out from TileToWorldPosRef, so these tests rest on the cell centres being
 * right. The march time also needs a config row, which the test loads itself, while the mesh
 * functions write into arrays the caller has sized beforehand.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/graphics/Mesh.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "support/Tables.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {
namespace {

using namespace MapUtil;
using Testing::ExpectNear;

/// The length along the two diagonal axes, from the centres: a step BottomRight is (1, -0.5) in the world and
/// a step TopRight (1, 0.5).
float DiagonalLength(XVector2 start, XVector2 end) {
    // Solves d = u * (1, -0.5) + v * (1, 0.5) for the steps u and v. From (5, 4) to (5, 6) d is
    // (0, -1) in x and z, so u = 1, v = -1 and the length is sqrt(2).
    const Vector3 d = TileToWorldPosRef(end) - TileToWorldPosRef(start);
    const float u = (d.x - 2 * d.z) / 2;
    const float v = (d.x + 2 * d.z) / 2;
    return std::sqrt(u * u + v * v);
}

TEST(MapUtilMeasureTest, DistancesRunAlongTheDiagonals) {
    EXPECT_FLOAT_EQ(CalcDistance(XVector2(5, 4), XVector2(5, 6)), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(CalcDistance(XVector2(5, 4), XVector2(5, 5)), 1);
    EXPECT_FLOAT_EQ(CalcDistance(LogicToIndex(5, 4), LogicToIndex(5, 6)), std::sqrt(2.0f));
    // One start on an even row and one on an odd row, because the centres of odd rows are shifted
    // sideways by half a cell.
    for (const XVector2 start : {XVector2(100, 100), XVector2(101, 101)}) {
        for (int32_t dy = -7; dy <= 7; ++dy) {
            for (int32_t dx = -4; dx <= 4; ++dx) {
                const XVector2 end(start.x + dx, start.y + dy);
                EXPECT_FLOAT_EQ(CalcDistance(start, end), DiagonalLength(start, end))
                    << start.y << ": " << dx << ", " << dy;
            }
        }
    }
}

class MapUtilMarchTimeTest : public Testing::FrameworkTest {};

TEST_F(MapUtilMarchTimeTest, AMarchTakesWholeSecondsRoundedUpInSinglePrecision) {
    // Has to run before the first LoadConfig, while the parameter row is still absent.
    EXPECT_THROW(CalcMarchTime(XVector2(5, 4), XVector2(5, 5), 3), std::out_of_range) << "no parameter";

    Testing::LoadConfig("CfgSysParamsList { Id: 29 ValueInt: 10 }");
    EXPECT_EQ(CalcMarchTime(XVector2(5, 4), XVector2(5, 5), 3), 4) << "10 / 3";
    EXPECT_EQ(CalcMarchTime(XVector2(5, 4), XVector2(5, 5), 5), 2);
    EXPECT_EQ(CalcMarchTime(LogicToIndex(5, 4), LogicToIndex(5, 6), 1), 15) << "14.14";
    // Distance and divisor are both zero here; a plain division would give NaN, yet the answer has
    // to be 0.
    EXPECT_EQ(CalcMarchTime(XVector2(5, 4), XVector2(5, 4), 0), 0);

    // sqrt(145) * 577 comes to 6948.00003 in double precision, but to 6948 exactly in single.
    Testing::LoadConfig("CfgSysParamsList { Id: 29 ValueInt: 577 }");
    // The centres are 13 apart in x and 5.5 in z, which makes u = 1 and v = 12, and 1 + 144 = 145.
    // Rounding the double result up would give 6949.
    ASSERT_FLOAT_EQ(CalcDistance(XVector2(100, 100), XVector2(106, 89)), std::sqrt(145.0f));
    EXPECT_EQ(CalcMarchTime(XVector2(100, 100), XVector2(106, 89), 1), 6948);
}

class MapUtilMeshTest : public Testing::EngineTest {
protected:
    static constexpr int32_t kColumns = 19;
    static constexpr int32_t kRows = 43;

    std::vector<Vector3> m_vertices = std::vector<Vector3>(4 * kColumns * kRows);
    std::vector<int32_t> m_triangles = std::vector<int32_t>(6 * kColumns * kRows);
};

/// Seen from above, y toward the viewer, every triangle of the terrain turns the same way.
float Turn(const std::vector<Vector3>& vertices, const int32_t* triangle) {
    // The y component of the cross product of two edges, positive when the corners run clockwise
    // with x to the right and z up. For the first half of a diamond the edges are (1, -0.5) and
    // (0, -1), which gives 1.
    const Vector3 a = vertices[static_cast<size_t>(triangle[0])];
    const Vector3 b = vertices[static_cast<size_t>(triangle[1])] - a;
    const Vector3 c = vertices[static_cast<size_t>(triangle[2])] - a;
    return b.z * c.x - b.x * c.z;
}

TEST_F(MapUtilMeshTest, TheDiamondOfEachMeshCellLiesOverTheMapsCell) {
    const Handle<Engine::Mesh> mesh = CreateMesh200x100(kColumns, kRows, m_vertices, m_triangles, 2, 1);
    for (int32_t i = 0; i < kRows; ++i) {
        for (int32_t j = 0; j < kColumns; ++j) {
            const auto q = static_cast<size_t>(4 * (i * kColumns + j));
            const Vector3 c = TileToWorldPosRef(j, i);
            ExpectNear(m_vertices[q], c + Vector3(0, 0, 0.5f));
            ExpectNear(m_vertices[q + 1], c + Vector3(1, 0, 0));
            ExpectNear(m_vertices[q + 2], c + Vector3(0, 0, -0.5f));
            ExpectNear(m_vertices[q + 3], c + Vector3(-1, 0, 0));
            // Four vertices and six indices belong to each cell, so q / 4 is the cell's number.
            // Cell (5, 1) is number 24: its vertices start at 96 and its indices at 144.
            const int32_t* indices = &m_triangles[q / 4 * 6];
            EXPECT_THAT(std::vector(indices, indices + 6),
                        testing::ElementsAre(q, q + 1, q + 2, q, q + 2, q + 3));
            EXPECT_GT(Turn(m_vertices, indices), 0);
            EXPECT_GT(Turn(m_vertices, indices + 3), 0);
        }
    }
    EXPECT_EQ(mesh->vertices, m_vertices);
    EXPECT_EQ(mesh->triangles, m_triangles);
    EXPECT_TRUE(mesh->uvs[0].empty());
}

// The picture is 3 cells wide and 4 tall, from its cell's left corner and bottom corner.
TEST_F(MapUtilMeshTest, APictureQuadRisesRightAndUpFromItsCell) {
    const Handle<Engine::Mesh> mesh = CreateMesh600x400(kColumns, kRows, m_vertices, m_triangles, 2, 1);
    for (const auto& [j, i] : {std::pair{0, 0}, {5, 1}, {18, 42}}) {
        const auto q = static_cast<size_t>(4 * (i * kColumns + j));
        const Vector3 c = TileToWorldPosRef(j, i);
        const Vector3 lowerLeft(c.x - 1, 0, c.z - 0.5f);
        ExpectNear(m_vertices[q], lowerLeft);
        ExpectNear(m_vertices[q + 1], lowerLeft + Vector3(6, 0, 0));
        ExpectNear(m_vertices[q + 2], lowerLeft + Vector3(0, 0, 4));
        ExpectNear(m_vertices[q + 3], lowerLeft + Vector3(6, 0, 4));
        const int32_t* indices = &m_triangles[q / 4 * 6];
        // The vertices run lower left, lower right, upper left, upper right, unlike the diamond's
        // walk round its edge, so the indices need another order to turn the same way.
        EXPECT_THAT(std::vector(indices, indices + 6),
                    testing::ElementsAre(q + 1, q, q + 2, q + 1, q + 2, q + 3));
        EXPECT_GT(Turn(m_vertices, indices), 0) << "the same way as the ground's";
        EXPECT_GT(Turn(m_vertices, indices + 3), 0);
    }
    EXPECT_EQ(mesh->vertices.size(), m_vertices.size());
}

TEST_F(MapUtilMeshTest, ArraysTooShortForTheCellsAreRefused) {
    // 3 * 2 cells need 24 vertices and 36 indices. Each call has just one array short by one
    // element, so each length is tested by itself.
    std::vector<Vector3> vertices(4 * 6 - 1);
    std::vector<int32_t> triangles(6 * 6);
    EXPECT_THROW(CreateMesh200x100(3, 2, vertices, triangles, 2, 1), std::out_of_range);
    vertices.resize(4 * 6);
    triangles.resize(6 * 6 - 1);
    EXPECT_THROW(CreateMesh600x400(3, 2, vertices, triangles, 2, 1), std::out_of_range);
}

}  // namespace
}  // namespace Zorlo
