#include "worldmap/MapUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "math/Rounding.h"
#include "math/SaturatingCast.h"

namespace Zorlo::MapUtil {

namespace {

constexpr int32_t kLastLogic = XLength - 1;
/// The candidates of WorldToTilePosRef, in the order tried, from the cell under the point's rough place.
constexpr XVector2 kDiamondSearch[] = {{0, 0},   {1, 0}, {-1, 0}, {0, -1}, {1, -1},
                                       {-1, -1}, {0, 1}, {1, 1},  {-1, 1}};

constexpr int32_t ParityOf(int32_t row) { return row & 1; }

int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

/// A cell whose coordinates may lie beyond 32 bits: steps of any length from any cell stay exact, and
/// what lies off the map stays off it.
struct WideCell {
    int64_t x = 0;
    int64_t y = 0;

    bool IsOnMap() const { return x >= 0 && x < XLength && y >= 0 && y < XLength; }
    XVector2 Narrowed() const { return {Narrow(x), Narrow(y)}; }
};

/// The cell `size` steps from `origin` in that direction, which is one of the nine.
WideCell Along(WideCell origin, CellDirection direction, int64_t size) {
    const int64_t p = origin.y & 1;
    const auto [x, y] = origin;
    const int64_t leftward = (size + 1 - p) / 2;
    const int64_t rightward = (size + p) / 2;
    switch (direction) {
        case CellDirection::Top: return {x, y - 2 * size};
        case CellDirection::TopLeft: return {x - leftward, y - size};
        case CellDirection::Left: return {x - size, y};
        case CellDirection::TopRight: return {x + rightward, y - size};
        case CellDirection::BottomLeft: return {x - leftward, y + size};
        case CellDirection::Right: return {x + size, y};
        case CellDirection::BottomRight: return {x + rightward, y + size};
        case CellDirection::Bottom: return {x, y + 2 * size};
        case CellDirection::Origin: break;
    }
    return origin;
}

void CheckDirection(CellDirection direction) {
    const auto value = static_cast<int32_t>(direction);
    if (value < static_cast<int32_t>(CellDirection::Top) ||
        value > static_cast<int32_t>(CellDirection::Bottom))
        throw std::out_of_range("direction: " + std::to_string(value) + " names no cell direction");
}

int32_t RateToWhole(float rate) {
    if (!(rate >= 0 && rate <= 1))
        throw std::out_of_range("");
    // The product in single precision; only its rounding is in double.
    return SaturatingCast<int32_t>(
        RoundHalfToEven(static_cast<double>(rate * static_cast<float>(kLastLogic))));
}

}  // namespace

XVector2 IndexToTile(int32_t index) { return {index % XLength, index / XLength}; }

Vector3 TileToWorldPosRef(int32_t x, int32_t y) {
    return {static_cast<float>(x) * TileWidth + static_cast<float>(y % 2) * HalfTileWidth + HalfTileWidth, 0,
            -(static_cast<float>(y) * HalfTileHeight + HalfTileHeight)};
}

Vector3 TileToWorldPosRef(XVector2 logic) { return TileToWorldPosRef(logic.x, logic.y); }

Vector3 TileToWorldPosRef(int32_t index) { return TileToWorldPosRef(IndexToTile(index)); }

XVector2 WorldToTilePosRef(const Vector3& world) {
    const XVector2 rough(SaturatingCast<int32_t>(world.x * 100.0f / 200.0f),
                         SaturatingCast<int32_t>(world.z * -100.0f / 50.0f));
    for (const XVector2& step : kDiamondSearch) {
        const XVector2 candidate(rough.x + step.x, rough.y + step.y);
        if (IsPointInDiamond(TileToWorldPosRef(candidate), world))
            return candidate;
    }
    return {rough.x, rough.y - 1};
}

bool IsPointInDiamond(const Vector3& o, const Vector3& p) {
    return std::abs(o.x - p.x) * 0.5f + std::abs(o.z - p.z) * 2 * 0.5f <= 0.5f;
}

XVector2 RateToLogic(float xRate, float yRate) { return {RateToWhole(xRate), RateToWhole(yRate)}; }

std::string IndexToCoordinateString(int32_t index) {
    const XVector2 logic = IndexToTile(index);
    return "(" + std::to_string(logic.x) + "," + std::to_string(logic.y) + ")";
}

XVector2 GetNeighbor(XVector2 origin, CellDirection direction) {
    CheckDirection(direction);
    const int32_t p = ParityOf(origin.y);
    const auto [x, y] = origin;
    switch (direction) {
        case CellDirection::Top: return {x, y - 2};
        case CellDirection::TopLeft: return {x + p - 1, y - 1};
        case CellDirection::Left: return {x - 1, y};
        case CellDirection::TopRight: return {x + p, y - 1};
        case CellDirection::BottomLeft: return {x + p - 1, y + 1};
        case CellDirection::Right: return {x + 1, y};
        case CellDirection::BottomRight: return {x + p, y + 1};
        case CellDirection::Bottom: return {x, y + 2};
        case CellDirection::Origin: break;
    }
    return origin;
}

bool GetNeighborByLen(XVector2 origin, CellDirection direction, int32_t size, XVector2& target) {
    CheckDirection(direction);
    const WideCell far = Along({origin.x, origin.y}, direction, size);
    target = {Narrow(far.x), Narrow(far.y)};
    return far.IsOnMap();
}

std::vector<int32_t> GetNeighborIndexes(int32_t index) {
    constexpr CellDirection kClockwise[] = {
        CellDirection::Top,    CellDirection::TopRight,   CellDirection::Right, CellDirection::BottomRight,
        CellDirection::Bottom, CellDirection::BottomLeft, CellDirection::Left,  CellDirection::TopLeft};
    std::vector<int32_t> indexes;
    indexes.reserve(std::size(kClockwise));
    const XVector2 origin = IndexToTile(index);
    for (const CellDirection direction : kClockwise) {
        const XVector2 neighbour = GetNeighbor(origin, direction);
        if (IsValidLogicPos(neighbour.x, neighbour.y))
            indexes.push_back(LogicToIndex(neighbour));
    }
    return indexes;
}

// Each leg is walked only over the rows of the map: a radius from the hot-update layer may be any number.
std::vector<XVector2> GetSurroundIndexesByRadius(int32_t center, int32_t radius) {
    constexpr CellDirection kLegs[] = {CellDirection::BottomRight, CellDirection::BottomLeft,
                                       CellDirection::TopLeft, CellDirection::TopRight};
    std::vector<XVector2> ring;
    const XVector2 centre = IndexToTile(center);
    const int64_t steps = 2 * int64_t{radius};
    if (steps <= 0)
        return ring;
    WideCell corner = Along({centre.x, centre.y}, CellDirection::Top, radius);
    for (const CellDirection leg : kLegs) {
        // The legs down the screen add a row a step, those up it take one away.
        const bool down = leg == CellDirection::BottomRight || leg == CellDirection::BottomLeft;
        const int64_t first = std::max<int64_t>(1, down ? -corner.y : corner.y - kLastLogic);
        const int64_t last = std::min<int64_t>(steps, down ? kLastLogic - corner.y : corner.y);
        for (int64_t step = first; step <= last; ++step) {
            const WideCell cell = Along(corner, leg, step);
            if (cell.IsOnMap())
                ring.push_back(cell.Narrowed());
        }
        corner = Along(corner, leg, steps);
    }
    return ring;
}

// The square is walked along its two diagonals, a from the corner Top of the centre toward BottomRight
// and b from there toward BottomLeft; only the stretches that can meet the map are visited, so that the
// work stays within the map's cells whatever the radius. The cells come in the order of the whole walk.
int32_t GetBoxIndexesByRadius(int32_t center, int32_t radius, std::span<XVector2> toFill) {
    const XVector2 centre = IndexToTile(center);
    const WideCell corner = Along({centre.x, centre.y}, CellDirection::Top, radius);
    size_t count = 0;
    const auto append = [&](XVector2 cell) {
        if (count == toFill.size())
            throw std::out_of_range("The box of radius " + std::to_string(radius) + " needs more than " +
                                    std::to_string(toFill.size()) + " places");
        toFill[count++] = cell;
    };
    const int64_t side = 2 * int64_t{radius};
    // The cell (a, b) lies in row corner.y + a + b, and its column is about corner.x + (a - b) / 2: one
    // either way. These bounds on a follow from those two, with a step to spare.
    const int64_t across = corner.y + 2 * corner.x;
    const int64_t firstAcross = std::max<int64_t>(0, (-across - 2) / 2 - 1);
    const int64_t lastAcross = std::min<int64_t>(side, (kLastLogic * 3 + 2 - across) / 2 + 1);
    for (int64_t a = firstAcross; a <= lastAcross; ++a) {
        const WideCell rowStart = Along(corner, CellDirection::BottomRight, a);
        // Rows on the map, and columns from 999 down to 0 as b grows, again with a step to spare.
        const int64_t firstDown = std::max({int64_t{0}, -rowStart.y, 2 * (rowStart.x - kLastLogic) - 1});
        const int64_t lastDown = std::min({side, kLastLogic - rowStart.y, 2 * rowStart.x + 1});
        for (int64_t b = firstDown; b <= lastDown; ++b) {
            const WideCell cell = Along(rowStart, CellDirection::BottomLeft, b);
            if (cell.IsOnMap())
                append(cell.Narrowed());
        }
    }
    return static_cast<int32_t>(count);
}

}  // namespace Zorlo::MapUtil
