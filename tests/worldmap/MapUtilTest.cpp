#include <gmock/gmock.h>

#include <set>

#include "support/NearVectors.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {
namespace {

using namespace MapUtil;
using testing::ElementsAre;
using Testing::ExpectNear;

constexpr CellDirection kDirections[] = {
    CellDirection::Top,      CellDirection::TopLeft,     CellDirection::Left,
    CellDirection::TopRight, CellDirection::Origin,      CellDirection::BottomLeft,
    CellDirection::Right,    CellDirection::BottomRight, CellDirection::Bottom};

/// Where a neighbour's centre lies from its cell's, in world units, found from the diamond's shape: a cell is
/// 2 wide and 1 tall, and a diagonal neighbour shares an edge.
Vector3 OffsetOf(CellDirection direction) {
    switch (direction) {
        case CellDirection::Top: return {0, 0, 1};
        case CellDirection::TopLeft: return {-1, 0, 0.5f};
        case CellDirection::Left: return {-2, 0, 0};
        case CellDirection::TopRight: return {1, 0, 0.5f};
        case CellDirection::BottomLeft: return {-1, 0, -0.5f};
        case CellDirection::Right: return {2, 0, 0};
        case CellDirection::BottomRight: return {1, 0, -0.5f};
        case CellDirection::Bottom: return {0, 0, -1};
        case CellDirection::Origin: break;
    }
    return {};
}

/// The cell's place from the centre along the two diagonal axes: u steps BottomRight and v TopRight, each
/// (1, -0.5) and (1, 0.5) in the world.
std::pair<float, float> DiagonalSteps(XVector2 center, XVector2 cell) {
    const Vector3 d = TileToWorldPosRef(cell) - TileToWorldPosRef(center);
    return {(d.x - 2 * d.z) / 2, (d.x + 2 * d.z) / 2};
}

int32_t Chebyshev(XVector2 center, XVector2 cell) {
    const auto [u, v] = DiagonalSteps(center, cell);
    return static_cast<int32_t>(std::max(std::abs(u), std::abs(v)));
}

std::set<std::pair<int32_t, int32_t>> Cells(std::span<const XVector2> cells) {
    std::set<std::pair<int32_t, int32_t>> set;
    for (const XVector2& cell : cells)
        set.emplace(cell.x, cell.y);
    return set;
}

/// The cells on the map around the centre whose Chebyshev distance along the diagonals passes the test.
template <class Test>
std::set<std::pair<int32_t, int32_t>> CellsWhere(XVector2 center, Test test) {
    std::set<std::pair<int32_t, int32_t>> set;
    for (int32_t y = center.y - 30; y <= center.y + 30; ++y) {
        for (int32_t x = center.x - 30; x <= center.x + 30; ++x) {
            if (IsValidLogicPos(x, y) && test(Chebyshev(center, {x, y})))
                set.emplace(x, y);
        }
    }
    return set;
}

TEST(MapUtilTest, IndexesCellsAndCentresNameTheSamePlaces) {
    struct Case {
        int32_t index;
        XVector2 logic;
        Vector3 world;
        const char* text;
    };
    for (const auto& [index, logic, world, text] :
         {Case{0, {0, 0}, {1, 0, -0.5f}, "(0,0)"}, Case{1000, {0, 1}, {2, 0, -1}, "(0,1)"},
          Case{34012, {12, 34}, {25, 0, -17.5f}, "(12,34)"},
          Case{999'999, {999, 999}, {2000, 0, -500}, "(999,999)"}}) {
        EXPECT_TRUE(IndexToTile(index).Equals(logic)) << index;
        EXPECT_EQ(LogicToIndex(logic), index);
        ExpectNear(TileToWorldPosRef(index), world);
        ExpectNear(TileToWorldPosRef(logic), world);
        EXPECT_EQ(IndexToCoordinateString(index), text);
    }
    EXPECT_TRUE(IsValidLogicPos(999, 0) && IsValidLogicPos(0, 999) && IsValidLogicPos(999'999));
    EXPECT_FALSE(IsValidLogicPos(-1, 0) || IsValidLogicPos(0, 1000) || IsValidLogicPos(1000, 5) ||
                 IsValidLogicPos(-1) || IsValidLogicPos(1'000'000));
    // Far off the map stays off it: 1000 * 4294968 would wrap round to cell 704.
    EXPECT_EQ(LogicToIndex(0, 4'294'968), INT32_MAX);
    EXPECT_EQ(LogicToIndex(XVector2(-5, -4'294'968)), INT32_MIN);
    EXPECT_EQ(LogicToIndex(-1, 0), -1);
}

TEST(MapUtilTest, EveryCentreFindsItsOwnCellAndEdgesGoToTheFirstCandidate) {
    int32_t wrong = 0;
    for (int32_t index = 0; index < XLength * XLength; ++index)
        wrong += !WorldToTilePosRef(TileToWorldPosRef(index)).Equals(IndexToTile(index));
    EXPECT_EQ(wrong, 0);

    // (1, 0, 0) is the top corner of cell (0, 0); (-0.5, 0, -0.5) lies left of the map.
    EXPECT_TRUE(WorldToTilePosRef({1, 0, 0}).Equals({0, 0}));
    EXPECT_TRUE(WorldToTilePosRef({-0.5f, 0, -0.5f}).Equals({-1, 0}));
    // (2, 0, -0.5) is a corner of (0, 0), (1, 0) and (0, 1). The search starts at (1, 1) and tries (0, 1)
    // before the other two.
    EXPECT_TRUE(WorldToTilePosRef({2, 0, -0.5f}).Equals({0, 1}));
    // Just inside an edge.
    EXPECT_TRUE(WorldToTilePosRef({1.9f, 0, -0.5f}).Equals({0, 0}));
    EXPECT_TRUE(IsPointInDiamond({1, 0, -0.5f}, {1.5f, 0, -0.25f}));
    EXPECT_FALSE(IsPointInDiamond({1, 0, -0.5f}, {1.5f, 0, -0.2f}));
}

TEST(MapUtilTest, RatesBecomeCoordinatesRoundedHalfToEven) {
    EXPECT_TRUE(RateToLogic(0.5f, 1.0f).Equals({500, 999})) << "499.5 goes up to the even 500";
    // These rates give exactly 2.5 and 0.5 in single precision, which go down.
    EXPECT_TRUE(RateToLogic(0x1.48020cp-9f, 0x1.06680ap-11f).Equals({2, 0}));
    EXPECT_TRUE(RateToLogic(0.25f, 0).Equals({250, 0})) << "249.75";
    for (const auto& [x, y] : {std::pair{1.01f, 0.0f}, {0.0f, -0.01f}, {std::nanf(""), 0.5f}})
        EXPECT_THROW(RateToLogic(x, y), std::out_of_range);
}

// An even row and an odd one, and an odd row above the map, whose parity is its lowest bit. Rows above the
// map have centres of their own, which the next test shows.
TEST(MapUtilTest, NeighboursLieWhereTheDiamondsTouch) {
    for (const XVector2 origin : {XVector2(5, 4), XVector2(5, 5), XVector2(0, 0), XVector2(5, -3)}) {
        for (const CellDirection direction : kDirections) {
            const XVector2 neighbour = GetNeighbor(origin, direction);
            if (origin.y >= 0 && neighbour.y >= 0)
                ExpectNear(TileToWorldPosRef(neighbour) - TileToWorldPosRef(origin), OffsetOf(direction));
            XVector2 stepped = origin;
            for (int32_t size = 0; size <= 5; ++size) {
                XVector2 target(-7, -7);
                const bool onMap = GetNeighborByLen(origin, direction, size, target);
                EXPECT_TRUE(target.Equals(stepped))
                    << EnumName(direction) << " " << size << " from " << origin.y;
                EXPECT_EQ(onMap, IsValidLogicPos(stepped.x, stepped.y));
                stepped = GetNeighbor(stepped, direction);
            }
        }
    }
}

TEST(MapUtilTest, RowParityDiffersBetweenNeighboursAndCentresForNegativeRows) {
    // Row -1 counts as odd for a neighbour, but its centre takes the remainder -1.
    EXPECT_TRUE(GetNeighbor({0, -1}, CellDirection::TopRight).Equals({1, -2}));
    EXPECT_TRUE(GetNeighbor({0, -1}, CellDirection::BottomLeft).Equals({0, 0}));
    ExpectNear(TileToWorldPosRef(0, -1), {0, 0, 0});
    ExpectNear(TileToWorldPosRef(0, 1), {2, 0, -1});
}

TEST(MapUtilTest, ADirectionOutsideTheEnumerationIsRefused) {
    XVector2 target;
    for (const int32_t value : {9, -1}) {
        const auto direction = static_cast<CellDirection>(value);
        EXPECT_THROW(GetNeighbor({5, 5}, direction), std::out_of_range);
        try {
            GetNeighborByLen({5, 5}, direction, 1, target);
            ADD_FAILURE();
        } catch (const std::out_of_range& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("direction"),
                                                     testing::HasSubstr(std::to_string(value))));
        }
    }
}

/// The whole walk of a ring or a box, step by step, in wide numbers: what the map's own walks must give.
struct WholeWalk {
    static std::pair<int64_t, int64_t> Step(std::pair<int64_t, int64_t> from, CellDirection direction,
                                            int64_t size) {
        const auto [x, y] = from;
        const int64_t p = y & 1;
        switch (direction) {
            case CellDirection::Top: return {x, y - 2 * size};
            case CellDirection::TopLeft: return {x - (size + 1 - p) / 2, y - size};
            case CellDirection::TopRight: return {x + (size + p) / 2, y - size};
            case CellDirection::BottomLeft: return {x - (size + 1 - p) / 2, y + size};
            case CellDirection::BottomRight: return {x + (size + p) / 2, y + size};
            default: ADD_FAILURE() << "not a step of the walks"; return from;
        }
    }
    static void Keep(std::pair<int64_t, int64_t> cell, std::vector<XVector2>& cells) {
        if (IsValidLogicPos(static_cast<int32_t>(cell.first), static_cast<int32_t>(cell.second)) &&
            cell.first == static_cast<int32_t>(cell.first) &&
            cell.second == static_cast<int32_t>(cell.second))
            cells.emplace_back(static_cast<int32_t>(cell.first), static_cast<int32_t>(cell.second));
    }
    static std::vector<XVector2> Ring(int32_t center, int64_t radius) {
        std::vector<XVector2> cells;
        const XVector2 c = IndexToTile(center);
        auto corner = Step({c.x, c.y}, CellDirection::Top, radius);
        for (const CellDirection leg : {CellDirection::BottomRight, CellDirection::BottomLeft,
                                        CellDirection::TopLeft, CellDirection::TopRight}) {
            for (int64_t k = 1; k <= 2 * radius; ++k)
                Keep(Step(corner, leg, k), cells);
            corner = Step(corner, leg, 2 * radius);
        }
        return cells;
    }
    static std::vector<XVector2> Box(int32_t center, int64_t radius) {
        std::vector<XVector2> cells;
        const XVector2 c = IndexToTile(center);
        const auto corner = Step({c.x, c.y}, CellDirection::Top, radius);
        for (int64_t a = 0; a <= 2 * radius; ++a) {
            const auto rowStart = Step(corner, CellDirection::BottomRight, a);
            Keep(rowStart, cells);
            for (int64_t b = 1; b <= 2 * radius; ++b)
                Keep(Step(rowStart, CellDirection::BottomLeft, b), cells);
        }
        return cells;
    }
};

// A radius from the hot-update layer may be any number: the walks visit only what can lie on the map, and
// give what the whole walk gives, in its order.
TEST(MapUtilTest, RingsAndBoxesOfAnyRadiusWalkOnlyTheMap) {
    struct Case {
        int32_t center;
        int32_t radius;
    };
    std::vector<XVector2> buffer(1'000'000);
    for (const Case c :
         {Case{0, 40}, Case{999'999, 45}, Case{LogicToIndex(500, 3), 600}, Case{LogicToIndex(3, 501), 700},
          Case{LogicToIndex(998, 600), 333}, Case{-5'000, 20}}) {
        const int32_t end = GetBoxIndexesByRadius(c.center, c.radius, buffer);
        EXPECT_EQ(std::vector(buffer.begin(), buffer.begin() + end), WholeWalk::Box(c.center, c.radius))
            << c.center << " " << c.radius;
        EXPECT_EQ(GetSurroundIndexesByRadius(c.center, c.radius), WholeWalk::Ring(c.center, c.radius))
            << c.center << " " << c.radius;
    }
    // A ring around a centre two million rows above the map whose bottom corner reaches row 999.
    EXPECT_EQ(GetSurroundIndexesByRadius(-1'999'001'200, 1'000'000),
              WholeWalk::Ring(-1'999'001'200, 1'000'000));
    EXPECT_FALSE(GetSurroundIndexesByRadius(-1'999'001'200, 1'000'000).empty());

    // Around the middle, the largest radius takes in every cell of the map once, and its ring none.
    const int32_t end = GetBoxIndexesByRadius(500'500, 1'073'741'823, buffer);
    EXPECT_EQ(end, 1'000'000);
    EXPECT_EQ(Cells(buffer).size(), 1'000'000U);
    EXPECT_THAT(GetSurroundIndexesByRadius(500'500, 1'073'741'823), testing::IsEmpty());
    // A step beyond 32 bits lands off the map, not back on it.
    XVector2 far;
    EXPECT_FALSE(GetNeighborByLen({500, 500}, CellDirection::Top, INT32_MAX, far));
}

TEST(MapUtilTest, TheNeighboursOnTheMapComeClockwiseFromTheTop) {
    EXPECT_THAT(GetNeighborIndexes(0), ElementsAre(1, 1000, 2000));
    EXPECT_THAT(GetNeighborIndexes(1000), ElementsAre(1, 1001, 2001, 3000, 2000, 0));
    EXPECT_THAT(GetNeighborIndexes(LogicToIndex(5, 4)),
                ElementsAre(LogicToIndex(5, 2), LogicToIndex(5, 3), LogicToIndex(6, 4), LogicToIndex(5, 5),
                            LogicToIndex(5, 6), LogicToIndex(4, 5), LogicToIndex(4, 4), LogicToIndex(4, 3)));
    EXPECT_THAT(GetNeighborIndexes(999'999), ElementsAre(997'999, 999'998, 998'999));
}

TEST(MapUtilTest, RingsAndBoxesHoldTheCellsAtOrWithinARadiusAlongTheDiagonals) {
    std::vector<XVector2> buffer(169);
    for (const XVector2 center :
         {XVector2(500, 500), XVector2(500, 501), XVector2(0, 0), XVector2(999, 998)}) {
        const int32_t index = LogicToIndex(center);
        for (const int32_t radius : {1, 2, 6}) {
            const std::vector<XVector2> ring = GetSurroundIndexesByRadius(index, radius);
            EXPECT_EQ(Cells(ring), CellsWhere(center, [&](int32_t d) { return d == radius; }));
            EXPECT_EQ(Cells(ring).size(), ring.size()) << "each cell once";

            const int32_t end = GetBoxIndexesByRadius(index, radius, buffer);
            EXPECT_EQ(Cells(std::span(buffer).first(static_cast<size_t>(end))),
                      CellsWhere(center, [&](int32_t d) { return d <= radius; }));
        }
    }
    EXPECT_EQ(GetBoxIndexesByRadius(LogicToIndex(500, 500), 6, buffer), 169);
    EXPECT_LT(GetBoxIndexesByRadius(0, 2, buffer), 25);
    EXPECT_THAT(GetSurroundIndexesByRadius(500'500, 0), testing::IsEmpty());
    EXPECT_EQ(GetBoxIndexesByRadius(500'500, 0, buffer), 1);
    EXPECT_TRUE(buffer[0].Equals({500, 500}));
    EXPECT_EQ(GetBoxIndexesByRadius(500'500, -1, buffer), 0);
    EXPECT_THROW(GetBoxIndexesByRadius(500'500, 2, std::span(buffer).first(24)), std::out_of_range);
}

}  // namespace
}  // namespace Zorlo
