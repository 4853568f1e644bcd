/// A single-precision rotation, never rounded. Angles are degrees, and Euler angles turn about z, then x,
/// then y. Euler and the rotation of a point feed the battle state, so the order of their steps is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/FloatVectors.h"

namespace Zorlo {

struct XFQuaternion {
    /// Indexed [row][column].
    using Matrix3x3 = std::array<std::array<float, 3>, 3>;

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static constexpr float kEpsilon = 0.000001f;
    static constexpr float two_PI = 6.2831855f;
    static constexpr float half_PI = 1.5707964f;
    static const XFQuaternion identity;

    constexpr XFQuaternion() = default;
    constexpr XFQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr explicit XFQuaternion(const Float4& rotation)
        : XFQuaternion(rotation.x, rotation.y, rotation.z, rotation.w) {}
    constexpr void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }

    /// Throw std::out_of_range unless the index is 0 to 3.
    float operator[](int32_t index) const;
    float& operator[](int32_t index);

    constexpr Float4 ToEngineQuaternion() const { return {x, y, z, w}; }
    std::string ToString() const;

    static XFQuaternion Euler(float x, float y, float z);
    static XFQuaternion Euler(const Float3& angles) { return Euler(angles.x, angles.y, angles.z); }
    /// Each angle is from -180 to 180.
    static Float3 ToEuler(const XFQuaternion& rotation);
    Float3 eulerAngles() const { return ToEuler(*this); }
    void SetEulerAngles(const Float3& angles) { *this = Euler(angles); }
    /// Leaves the angles as they are: they are never wrapped into 0 to 360.
    static constexpr void SanitizeEnler(const Float3& /*angles*/) {}

    static XFQuaternion AngleAxis(float angle, const Float3& axis);
    void ToAngleAxis(float& angle, Float3& axis) const;

    /// Opposite directions give a half turn about some axis across them.
    static XFQuaternion FromToRotation(const Float3& from, const Float3& to);
    void SetFromToRotation(const Float3& from, const Float3& to) { *this = FromToRotation(from, to); }
    /// Turns z onto `forward`; the identity when that has no length.
    static XFQuaternion LookRotation(const Float3& forward, const Float3& up = {0, 1, 0});
    void SetLookRotation(const Float3& forward, const Float3& up = {0, 1, 0}) {
        *this = LookRotation(forward, up);
    }
    static XFQuaternion Matrix3X3ToQuaternion(const Matrix3x3& matrix);

    static constexpr float Dot(const XFQuaternion& a, const XFQuaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(const XFQuaternion& a, const XFQuaternion& b);
    /// A quaternion of no length stays as it is.
    static XFQuaternion Normalize(const XFQuaternion& q);
    /// The conjugate, which is the inverse of a unit quaternion only.
    static constexpr XFQuaternion Inverse(const XFQuaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    // These take the shorter way round.

    /// Neither clamps t nor normalises the result.
    static XFQuaternion Lerp(const XFQuaternion& a, const XFQuaternion& b, float t);
    static XFQuaternion Slerp(const XFQuaternion& a, const XFQuaternion& b, float t);
    static XFQuaternion UnclampedSlerp(const XFQuaternion& a, const XFQuaternion& b, float t);
    static XFQuaternion RotateTowards(const XFQuaternion& a, const XFQuaternion& b, float maxDegreesDelta);

    /// Turns by `other` first, then by this.
    XFQuaternion operator*(const XFQuaternion& other) const;
    Float3 operator*(const Float3& point) const;

    /// Whether two unit quaternions nearly coincide.
    friend constexpr bool operator==(const XFQuaternion& a, const XFQuaternion& b) {
        return Dot(a, b) > kAlmostOne;
    }
    /// Exact, and NaN equals itself.
    bool Equals(const XFQuaternion& other) const;
    int32_t GetHashCode() const;

private:
    static constexpr float kAlmostOne = 0.999999f;
};

inline constexpr XFQuaternion XFQuaternion::identity{0, 0, 0, 1};

}  // namespace Zorlo
