/// The plane geometry of crowd avoidance, in Fix64.
#pragma once

#include "pathfinding/rvo/Vector2.h"

namespace Zorlo::RVO::RVOMath {

/// Fix64's conversion rounds the float 0.00001 to 4 decimals, which leaves exactly nothing: the tolerance of
/// every comparison is zero.
inline constexpr Fix64 RVO_EPSILON = Fix64(0.00001f);

constexpr Fix64 sqr(Fix64 s) { return s * s; }
constexpr Fix64 absSq(const Vector2& v) { return v * v; }
/// Throws std::out_of_range for a negative argument.
inline Fix64 sqrt(Fix64 s) { return Fix64::Sqrt(s); }
inline Fix64 abs(const Vector2& v) { return sqrt(absSq(v)); }
constexpr Fix64 fabs(Fix64 s) { return Fix64::Abs(s); }
constexpr Fix64 fabs(float s) { return Fix64::Abs(Fix64(s)); }
constexpr Fix64 Min(Fix64 a, Fix64 b) { return a < b ? a : b; }
constexpr Fix64 Max(Fix64 a, Fix64 b) { return a > b ? a : b; }
/// The cross product's z: positive when b lies counter-clockwise of a.
constexpr Fix64 det(const Vector2& a, const Vector2& b) { return a.x() * b.y() - a.y() * b.x(); }
/// Positive when c lies to the left of the line from a to b.
constexpr Fix64 leftOf(const Vector2& a, const Vector2& b, const Vector2& c) { return det(a - c, b - a); }
/// Throws std::domain_error for the zero vector.
inline Vector2 normalize(const Vector2& v) { return v / abs(v); }
/// Too short to have a direction in `Fix64`: a component below 2^-16 squares to 0, so such a vector, zero
/// or not, cannot be normalised.
inline bool HasNoLength(const Vector2& v) { return absSq(v) == Fix64::Zero; }
/// Squared distance from c to the segment from a to b.
Fix64 distSqPointLineSegment(const Vector2& a, const Vector2& b, const Vector2& c);

}  // namespace Zorlo::RVO::RVOMath
