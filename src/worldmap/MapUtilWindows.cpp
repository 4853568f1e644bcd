/*
 * Works out which map cells lie in the rectangular window around a centre, and which cells the
 * windows of two centres share or do not share. Window cuts the rectangle to the map and visits
 * its cells; the set and list functions pass it a visitor that keeps the cells they want. Results
 * go into containers that are cleared first, so a caller can reuse them.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/graphics/Camera.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::MapUtil {

namespace {

/// Centres farther apart than this have windows that share no cell.
constexpr int32_t kFarColumns = 2 * OffsetX - 1;
// With an offset of 5 a window covers ten rows, from y - 5 to y + 4: centres 9 apart still share
// one row, centres 10 apart share none.
constexpr int32_t kFarRows = 2 * OffsetY - 1;

/// A window's cells: columns and rows from the first up to the last, excluded.
struct Window {
    int32_t firstColumn;
    int32_t lastColumn;
    int32_t firstRow;
    int32_t lastRow;

    static Window Around(int32_t x, int32_t y) {
        return {std::max(x - OffsetX, 0), std::min(x + OffsetX, XLength), std::max(y - OffsetY, 0),
                std::min(y + OffsetY, XLength)};
    }

    // A centre far off the map puts the last column or row before the first. Each side is floored
    // at 0 by itself, since two negative sides would multiply to a positive count.
    int32_t Count() const { return std::max(lastColumn - firstColumn, 0) * std::max(lastRow - firstRow, 0); }

    /// Row by row from the smallest, each from its smallest column: in ascending order of index.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (int32_t row = firstRow; row < lastRow; ++row) {
            for (int32_t column = firstColumn; column < lastColumn; ++column)
                visit(column, row);
        }
    }
};

bool AreFarApart(int32_t px, int32_t py, int32_t qx, int32_t qy) {
    return std::abs(qx - px) > kFarColumns || std::abs(qy - py) > kFarRows;
}

}  // namespace

CellIndexSet GetViewIndexes(int32_t centerIndex) {
    const XVector2 center = IndexToTile(centerIndex);
    return GetViewIndexes(center.x, center.y);
}

CellIndexSet GetViewIndexes(int32_t x, int32_t y) {
    CellIndexSet set;
    GetViewIndexesRef(x, y, set);
    return set;
}

void GetViewIndexesRef(int32_t x, int32_t y, CellIndexSet& set) {
    set.Clear();
    const Window window = Window::Around(x, y);
    set.Reserve(window.Count());
    window.ForEach([&](int32_t column, int32_t row) { set.Add(LogicToIndex(column, row)); });
}

// The result is one-sided: it holds the cells around current that the window around last lacks,
// not those that were left behind.
CellIndexSet GetDifference(int32_t last, int32_t current) {
    const XVector2 p = IndexToTile(last);
    const XVector2 q = IndexToTile(current);
    std::vector<int32_t> list;
    CalcDifferenceSet(p.x, p.y, q.x, q.y, list);
    CellIndexSet set;
    set.Reserve(static_cast<int32_t>(list.size()));
    for (const int32_t index : list)
        set.Add(index);
    return set;
}

void CalcDifferenceSet(int32_t px, int32_t py, int32_t qx, int32_t qy, std::vector<int32_t>& list) {
    list.clear();
    const Window window = Window::Around(qx, qy);
    list.reserve(static_cast<size_t>(window.Count()));
    const bool apart = AreFarApart(px, py, qx, qy);
    window.ForEach([&](int32_t column, int32_t row) {
        // The overlap runs from the larger centre less the offset up to the smaller centre plus
        // it. With OffsetX 5, px 10 and qx 12 in the same row it spans columns 7 to 14, so of the
        // window's columns 7 to 16 only 15 and 16 are listed.
        if (apart || column < std::max(px, qx) - OffsetX || column >= std::min(px, qx) + OffsetX ||
            row < std::max(py, qy) - OffsetY || row >= std::min(py, qy) + OffsetY)
            list.push_back(LogicToIndex(column, row));
    });
}

// The answer goes by the centres alone, so true can come with an empty set when the shared cells
// all lie off the map.
bool IsIntersection(int32_t px, int32_t py, int32_t qx, int32_t qy, CellIndexSet& set) {
    set.Clear();
    if (AreFarApart(px, py, qx, qy))
        return false;
    Window::Around(qx, qy).ForEach([&](int32_t column, int32_t row) {
        if (column >= std::max(px, qx) - OffsetX && column < std::min(px, qx) + OffsetX &&
            row >= std::max(py, qy) - OffsetY && row < std::min(py, qy) + OffsetY)
            set.Add(LogicToIndex(column, row));
    });
    return true;
}

bool IsInView(const Vector3& world) {
    const Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera)
        return true;
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    return viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;
}

bool IsInView(int32_t x, int32_t y) { return IsInView(TileToWorldPosRef(x, y)); }

}  // namespace Zorlo::MapUtil
