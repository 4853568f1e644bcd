#include "worldmap/MapUtil.h"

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
    const int32_t p = ParityOf(origin.y);
    const auto [x, y] = origin;
    const int32_t leftward = (size + 1 - p) / 2;
    const int32_t rightward = (size + p) / 2;
    switch (direction) {
        case CellDirection::Top: target = {x, y - 2 * size}; break;
        case CellDirection::TopLeft: target = {x - leftward, y - size}; break;
        case CellDirection::Left: target = {x - size, y}; break;
        case CellDirection::TopRight: target = {x + rightward, y - size}; break;
        case CellDirection::Origin: target = origin; break;
        case CellDirection::BottomLeft: target = {x - leftward, y + size}; break;
        case CellDirection::Right: target = {x + size, y}; break;
        case CellDirection::BottomRight: target = {x + rightward, y + size}; break;
        case CellDirection::Bottom: target = {x, y + 2 * size}; break;
    }
    return IsValidLogicPos(target.x, target.y);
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

std::vector<XVector2> GetSurroundIndexesByRadius(int32_t center, int32_t radius) {
    constexpr CellDirection kLegs[] = {CellDirection::BottomRight, CellDirection::BottomLeft,
                                       CellDirection::TopLeft, CellDirection::TopRight};
    std::vector<XVector2> ring;
    XVector2 corner;
    GetNeighborByLen(IndexToTile(center), CellDirection::Top, radius, corner);
    const int32_t steps = 2 * radius;
    if (steps <= 0)
        return ring;
    for (const CellDirection leg : kLegs) {
        XVector2 cell;
        for (int32_t step = 1; step <= steps; ++step) {
            if (GetNeighborByLen(corner, leg, step, cell))
                ring.push_back(cell);
        }
        corner = cell;
    }
    return ring;
}

int32_t GetBoxIndexesByRadius(int32_t center, int32_t radius, std::span<XVector2> toFill) {
    XVector2 corner;
    GetNeighborByLen(IndexToTile(center), CellDirection::Top, radius, corner);
    size_t count = 0;
    const auto append = [&](XVector2 cell) {
        if (count == toFill.size())
            throw std::out_of_range("The box of radius " + std::to_string(radius) + " needs more than " +
                                    std::to_string(toFill.size()) + " places");
        toFill[count++] = cell;
    };
    const int32_t side = 2 * radius;
    for (int32_t across = 0; across <= side; ++across) {
        XVector2 rowStart;
        if (GetNeighborByLen(corner, CellDirection::BottomRight, across, rowStart))
            append(rowStart);
        for (int32_t down = 1; down <= side; ++down) {
            XVector2 cell;
            if (GetNeighborByLen(rowStart, CellDirection::BottomLeft, down, cell))
                append(cell);
        }
    }
    return static_cast<int32_t>(count);
}

}  // namespace Zorlo::MapUtil
