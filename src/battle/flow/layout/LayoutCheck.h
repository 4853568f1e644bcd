/// What a battle asks of a stage layout before it uses it. Every number of a layout reaches unit creation
/// inside a logic frame, where a wrong one can no longer be refused, so a battle checks them all as it reads
/// the file and refuses the layout whole.
#pragma once

#include <cstdint>

namespace Zorlo {

struct MapLayout;

namespace LayoutCheck {

/// The copies that all the layout's units make together, when every one is created once.
inline constexpr int64_t kMaxUnitCopies = 1000;
/// How far from the world's origin, in centimetres, the walk grid, the scopes and the units with their
/// scatter may lie along each axis: 1,000 km. Units may stand off the grid, whose edge cells then serve them,
/// but the difference of two such points, and a point with a unit's reach added, stay well inside the 32-bit
/// centimetres of the battle.
inline constexpr int64_t kFieldLimit = 100'000'000;

/// Throws std::runtime_error naming the first record that a battle cannot use: a unit of no side of the
/// battle, copies above kMaxUnitCopies (a count below 1 adds none), a unit that could stand
/// beyond kFieldLimit, an old-unit row with no unit row, a record with a side that names none, a grid or
/// scope beyond kFieldLimit. A unit without an old-unit row passes: it creates nothing.
void ForBattle(const MapLayout& layout);

}  // namespace LayoutCheck

}  // namespace Zorlo
