/// The eight headings of a marching army, and the animation that shows each. The sheets draw the left-hand
/// headings only; the right-hand ones are those mirrored.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(DirectionEight, Undef = 0, Left = 1, Right = 2, Up = 3, Down = 4, LeftUp = 5, LeftDown = 6,
           RightUp = 7, RightDown = 8);

namespace Direction {

inline constexpr float Sqr2 = 1.4142135f;
inline constexpr float Sqr2Half = 0.70710677f;

/// The heading nearest to v: the first of Left, Right, Up, Down, LeftUp, LeftDown, RightUp and RightDown
/// with the largest positive dot product; Undef when none is positive. Up is world +z, the top of the
/// screen.
DirectionEight CalcDirection(glm::vec2 v);
/// Empty for Undef and any value outside the eight.
std::string_view GetAnimationName(DirectionEight direction);
std::string_view GetAnimationName(glm::vec2 v);
std::string_view GetAnimationNameForUi(DirectionEight direction);
/// The right-hand headings.
bool IsFlipX(DirectionEight direction);

}  // namespace Direction
}  // namespace Zorlo
