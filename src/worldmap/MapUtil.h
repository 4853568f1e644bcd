/// The world map's geometry. The map is 1000 x 1000 diamond cells in staggered rows, seen from straight
/// above; a cell is 2 wide along world x and 1 tall along z, each row lies half a cell below the one
/// before, and odd rows are shifted half a cell to the right. Rows grow toward negative z.
///
/// A place has three names: a cell index (x + 1000 * y, 0 to 999999), cell coordinates, the "logic"
/// position (column x and row y, each 0 to 999), and a world position on the ground plane y = 0. The
/// centre of cell (x, y) is (2x + y % 2 + 1, 0, -(0.5y + 0.5)), with the truncating remainder.
///
/// Everything here is a function of its arguments alone; only IsInView looks at the scene. Names say Tile
/// for a cell, as the hot-update layer calls them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"
#include "math/XVector2.h"
#include "worldmap/CellIndexSet.h"

namespace Zorlo::Engine {
struct Mesh;
struct Renderer;
}  // namespace Zorlo::Engine

namespace Zorlo::Config {
enum ECMapElementOrder : int;
}

namespace Zorlo {

/// The eight neighbours of a cell, and the cell itself. Top is toward smaller rows, up on the screen; Right
/// toward larger columns.
ZORLO_ENUM(CellDirection, Top = 0, TopLeft = 1, Left = 2, TopRight = 3, Origin = 4, BottomLeft = 5, Right = 6,
           BottomRight = 7, Bottom = 8);

namespace MapUtil {

using Engine::Vector3;

inline constexpr float TileWidth = 2.0f;
inline constexpr float TileHeight = 1.0f;
inline constexpr float HalfTileWidth = 1.0f;
inline constexpr float HalfTileHeight = 0.5f;
/// The world size of the map's rectangle: x from 0 to 2001, z from 0 to -500.5.
inline constexpr float MapWidth = 2001.0f;
inline constexpr float MapHeight = 500.5f;
/// Cells a row, and rows.
inline constexpr int32_t XLength = 1000;
/// Half the view window: columns and rows either side of its centre.
inline constexpr int32_t OffsetX = 9;
inline constexpr int32_t OffsetY = 21;
inline constexpr float Sqrt3 = 1.7320508f;

/// A quarter turn about x. Flat ground objects lie with XzRotation; the map camera and the sprites that
/// face it turn with LookRotation, the camera then looking straight down the y axis.
inline constexpr Engine::Quaternion XzRotation{0.70710678f, 0.70710678f, 0, 0};
inline constexpr Engine::Quaternion LookRotation{0.70710678f, 0.70710678f, 0, 0};

// Conversions. None of them tests the map's bounds unless it says so.

/// Truncating division and remainder by 1000.
XVector2 IndexToTile(int32_t index);
/// x + 1000 * y. Coordinates so far off the map that the index leaves 32 bits give the nearest 32-bit
/// value, which is off the map too, instead of wrapping round onto one of its cells.
constexpr int32_t LogicToIndex(int32_t x, int32_t y) {
    const int64_t index = int64_t{x} + int64_t{XLength} * y;
    return static_cast<int32_t>(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX));
}
constexpr int32_t LogicToIndex(XVector2 logic) { return LogicToIndex(logic.x, logic.y); }
constexpr bool IsValidLogicPos(int32_t x, int32_t y) {
    return x >= 0 && x < XLength && y >= 0 && y < XLength;
}
constexpr bool IsValidLogicPos(int32_t index) { return index >= 0 && index < XLength * XLength; }

/// The centre of the cell.
Vector3 TileToWorldPosRef(int32_t x, int32_t y);
Vector3 TileToWorldPosRef(XVector2 logic);
Vector3 TileToWorldPosRef(int32_t index);
/// The cell whose diamond holds the point; a point on an edge that two share goes to the first that the
/// search tries. Outside the map too: left of column 0 is column -1.
XVector2 WorldToTilePosRef(const Vector3& world);
/// Whether p lies in the diamond of the cell centred at o, edges included.
bool IsPointInDiamond(const Vector3& o, const Vector3& p);
/// (xRate * 999, yRate * 999) to the nearest whole numbers, halves to even. Throws std::out_of_range for a
/// rate outside 0 to 1.
XVector2 RateToLogic(float xRate, float yRate);
/// "(12,34)" for index 34012.
std::string IndexToCoordinateString(int32_t index);

// Neighbours. A direction outside 0 to 8 throws std::out_of_range. The parity of a row is its lowest bit
// here, so row -1 is odd, while a centre's shift takes the truncating remainder: the two differ for
// negative rows.

XVector2 GetNeighbor(XVector2 origin, CellDirection direction);
/// The cell `size` steps away in that direction, written whatever it is (at the nearest 32-bit coordinates
/// when it lies farther); true when it lies on the map.
bool GetNeighborByLen(XVector2 origin, CellDirection direction, int32_t size, XVector2& target);
/// The neighbours on the map, clockwise from Top: Top, TopRight, Right, BottomRight, Bottom, BottomLeft,
/// Left, TopLeft.
std::vector<int32_t> GetNeighborIndexes(int32_t index);
/// The ring of the cells `radius` steps from the centre that lie on the map, each once: from the cell
/// `radius` steps Top of it, clockwise. Empty for a radius of 0.
std::vector<XVector2> GetSurroundIndexesByRadius(int32_t center, int32_t radius);
/// Writes the filled square of that radius, its cells on the map, from element 0, and answers how many it
/// wrote: at most (2 * radius + 1)^2, the centre alone for 0. Throws std::out_of_range when they do not fit.
int32_t GetBoxIndexesByRadius(int32_t center, int32_t radius, std::span<XVector2> toFill);

// The view window of a centre (cx, cy): the columns from cx - 9 up to cx + 9 and the rows from cy - 21 up to
// cy + 21, upper bounds excluded, clipped to the map. At most 18 x 42 cells.

CellIndexSet GetViewIndexes(int32_t centerIndex);
CellIndexSet GetViewIndexes(int32_t x, int32_t y);
/// Clears the set and fills it.
void GetViewIndexesRef(int32_t x, int32_t y, CellIndexSet& set);
/// The cells that the window of `current` has and that of `last` lacks.
CellIndexSet GetDifference(int32_t last, int32_t current);
/// The same for the windows of (px, py) and (qx, qy), into a list that is cleared first, row by row and
/// column by column.
void CalcDifferenceSet(int32_t px, int32_t py, int32_t qx, int32_t qy, std::vector<int32_t>& list);
/// Clears the set, and fills it with the cells that the two windows share. False when the centres lie too
/// far apart for the windows to meet.
bool IsIntersection(int32_t px, int32_t py, int32_t qx, int32_t qy, CellIndexSet& set);
/// True when the point is off screen: outside the main camera's viewport, or when the scene has no main
/// camera. The hot-update layer relies on this sense.
bool IsInView(const Vector3& world);
bool IsInView(int32_t x, int32_t y);

// Distances, in diamond edges along the two diagonal axes: a diagonal neighbour lies 1 away, a Left, Right,
// Top or Bottom one sqrt(2).

float CalcDistance(XVector2 start, XVector2 end);
float CalcDistance(int32_t start, int32_t end);
/// Whole seconds, rounded up: distance * BaseMapMoveFactor / speed, in single precision as the server
/// computes it. A table without that parameter throws.
int32_t CalcMarchTime(XVector2 start, XVector2 end, float speed);
int32_t CalcMarchTime(int32_t p1, int32_t p2, float speed);

// The terrain's meshes: xCount x zCount cells laid out as the map's, each cell perX wide and perZ tall,
// from (0, 0) on. They fill the caller's arrays, which need 4 vertices and 6 indices a cell (or throw
// std::out_of_range), and make a mesh of them without texture coordinates.

/// A diamond a cell, its vertices top, right, bottom and left; with perX 2 and perZ 1 cell (j, i) lies over
/// the map's cell (j, i).
Handle<Engine::Mesh> CreateMesh200x100(int32_t xCount, int32_t zCount, std::span<Vector3> vertices,
                                       std::span<int32_t> triangles, float perX, float perZ);
/// A 3 x 4 cell picture a cell, from its cell's left and bottom corners rightward and up: vertices
/// lower-left, lower-right, upper-left and upper-right.
Handle<Engine::Mesh> CreateMesh600x400(int32_t xCount, int32_t zCount, std::span<Vector3> vertices,
                                       std::span<int32_t> triangles, float perX, float perZ);

// Lines clipped to the view around the camera's centre cell, in world x and z. Both write their results only
// when they answer true, and give them y 0.

/// Within 15.5 across and 8 up and down of the centre.
bool OptimizeLine(XVector2 cameraCenter, const Vector3& from, const Vector3& to, Vector3& rp0, Vector3& rp1);
/// Within the view window, 18 across and 10.5 up and down. `rRate` tells how far through the visible piece
/// the runner is that has gone `rate` (0 to 1) of the whole way: -1 before it, above 1 past it.
bool OptimizeMarchLine(XVector2 cameraCenter, const Vector3& from, const Vector3& to, float rate,
                       Vector3& rp0, Vector3& rp1, float& rRate);

/// Draws the renderer in that order among the map's elements.
void SyncHeight(Engine::Renderer& renderer, Config::ECMapElementOrder order);
/// 1, whatever it is given.
constexpr float CalcRateByConst(float /*posy*/, float /*camera*/) { return 1.0f; }

}  // namespace MapUtil
}  // namespace Zorlo
