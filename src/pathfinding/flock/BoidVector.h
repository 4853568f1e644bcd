/// The arithmetic of steering, on plain float vectors in metres. Each step is single precision.
#pragma once

#include <algorithm>

#include "math/FloatVectors.h"

namespace Zorlo::BoidVector {

constexpr Float3 Add(const Float3& a, const Float3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Float3 Sub(const Float3& a, const Float3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Float3 Negate(const Float3& a) { return {-a.x, -a.y, -a.z}; }
inline float Distance(const Float3& a, const Float3& b) { return Sub(a, b).magnitude(); }
/// No longer than `maxLength`; the zero vector stays as it is.
inline Float3 ClampMagnitude(const Float3& v, float maxLength) {
    const float length = v.magnitude();
    return length > maxLength ? v.Times(maxLength / length) : v;
}

}  // namespace Zorlo::BoidVector
