/// A single-precision 4x4 matrix for column vectors. Element mRC is in row R and column C.
#pragma once

#include <string>

#include "math/FloatVectors.h"

namespace Zorlo {

struct XFMatrix4x4 {
    // Column by column.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static const XFMatrix4x4 zero, identity;

    /// A singular matrix gives infinities or NaN.
    static XFMatrix4x4 Inverse(const XFMatrix4x4& matrix);
    XFMatrix4x4 inverse() const { return Inverse(*this); }

    /// Ignores the bottom row.
    Float3 MultiplyPoint3x4(const Float3& point) const;
    XFMatrix4x4 operator*(const XFMatrix4x4& other) const;
    Float4 operator*(const Float4& vector) const;

    /// Row by row.
    std::string ToString() const;
};

inline constexpr XFMatrix4x4 XFMatrix4x4::zero{};
inline constexpr XFMatrix4x4 XFMatrix4x4::identity{.m00 = 1, .m11 = 1, .m22 = 1, .m33 = 1};

}  // namespace Zorlo
