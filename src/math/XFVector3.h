/// A direction or offset in metres whose arithmetic rounds every result to hundredths. Its results feed
/// the battle state: each step is single precision, and their order is part of the protocol.
#pragma once

#include <cstdint>
#include <string>

#include "math/FloatVectors.h"
#include "math/MathX.h"
#include "math/Rounding.h"
#include "math/VectorSupport.h"

namespace Zorlo {

struct XVector2;
struct XVector3;

struct XFVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static const XFVector3 zero, one, up, down, left, right, forward, back;

    /// Rounds to hundredths. The nudge is upward whatever the sign: 0.125 gives 0.13, -0.125 gives -0.12.
    static constexpr float FloatTransform(float value) {
        const float hundredths = value * 100 + MathX::EPSINON;
        return static_cast<float>(RoundHalfToEven(static_cast<double>(hundredths))) / 100;
    }

    // Separate components are rounded; another vector is taken over as it is.

    constexpr XFVector3() = default;
    constexpr XFVector3(float x, float y, float z)
        : x(FloatTransform(x)), y(FloatTransform(y)), z(FloatTransform(z)) {}
    constexpr explicit XFVector3(const Float3& metres) : x(metres.x), y(metres.y), z(metres.z) {}
    explicit XFVector3(const XVector3& centimetres);
    explicit XFVector3(const XVector2& centimetres);

    static constexpr XFVector3 CreateXFVector3(float x, float y, float z) { return {x, y, z}; }
    /// The integers are metres.
    static constexpr XFVector3 CreateXFVector3(int32_t x, int32_t y, int32_t z) {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    static constexpr XFVector3 CreateXFVector3(const Float3& metres) { return XFVector3(metres); }
    constexpr void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }

    /// Throw std::out_of_range unless the index is 0 to 2.
    constexpr float operator[](int32_t index) const {
        return VectorSupport::At(index, VectorSupport::kBadVector3Index, x, y, z);
    }
    constexpr void SetComponent(int32_t index, float value) {
        VectorSupport::At(index, VectorSupport::kBadVector3Index, x, y, z) = FloatTransform(value);
    }

    constexpr Float3 ToEngineVector3() const { return {x, y, z}; }
    XVector3 ToXVector3() const;
    XVector2 ToXVector2() const;
    std::string ToString() const;

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return FloatTransform(ToEngineVector3().magnitude()); }
    /// Zero when the length rounds to zero.
    XFVector3 normalized() const;
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const XFVector3& factors) { *this = Scale(*this, factors); }

    static constexpr float SqrMagnitude(const XFVector3& a) { return a.sqrMagnitude(); }
    static float Magnitude(const XFVector3& a) { return a.magnitude(); }
    static XFVector3 Normalize(const XFVector3& a) { return a.normalized(); }
    static float Distance(const XFVector3& a, const XFVector3& b) { return (a - b).magnitude(); }
    static constexpr float Dot(const XFVector3& a, const XFVector3& b) {
        return FloatTransform(Float3::Dot(a.ToEngineVector3(), b.ToEngineVector3()));
    }
    static constexpr XFVector3 Scale(const XFVector3& a, const XFVector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static XFVector3 Cross(const XFVector3& a, const XFVector3& b);
    static XFVector3 Max(const XFVector3& a, const XFVector3& b);
    static XFVector3 Min(const XFVector3& a, const XFVector3& b);
    /// t is clamped to [0, 1].
    static XFVector3 Lerp(const XFVector3& a, const XFVector3& b, float t);
    static XFVector3 MoveTowards(const XFVector3& current, const XFVector3& target, float maxDistanceDelta);
    static XFVector3 ClampMagnitude(const XFVector3& vector, float maxLength);
    static XFVector3 Project(const XFVector3& vector, const XFVector3& onNormal);
    static XFVector3 ProjectOnPlane(const XFVector3& vector, const XFVector3& planeNormal);
    static XFVector3 Reflect(const XFVector3& inDirection, const XFVector3& inNormal);
    /// In degrees, 0 to 180.
    static float Angle(const XFVector3& from, const XFVector3& to);
    /// The same angle in radians, before each vector type rounds it in its own way.
    static double RadiansBetween(const XFVector3& from, const XFVector3& to);

    friend constexpr XFVector3 operator+(const XFVector3& a, const XFVector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr XFVector3 operator-(const XFVector3& a, const XFVector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr XFVector3 operator-(const XFVector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr XFVector3 operator*(const XFVector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr XFVector3 operator*(const XFVector3& a, int32_t d) { return a * static_cast<float>(d); }
    friend constexpr XFVector3 operator*(float d, const XFVector3& a) { return a * d; }
    friend constexpr XFVector3 operator*(int32_t d, const XFVector3& a) { return a * d; }
    friend constexpr XFVector3 operator/(const XFVector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    friend constexpr XFVector3 operator/(const XFVector3& a, int32_t d) { return a / static_cast<float>(d); }

    /// Exact, without any tolerance.
    friend constexpr bool operator==(const XFVector3&, const XFVector3&) = default;
    /// As ==, except that NaN equals itself.
    bool Equals(const XFVector3& other) const;
    int32_t GetHashCode() const;
};

inline constexpr XFVector3 XFVector3::zero{0, 0, 0};
inline constexpr XFVector3 XFVector3::one{1, 1, 1};
inline constexpr XFVector3 XFVector3::up{0, 1, 0};
inline constexpr XFVector3 XFVector3::down{0, -1, 0};
inline constexpr XFVector3 XFVector3::left{-1, 0, 0};
inline constexpr XFVector3 XFVector3::right{1, 0, 0};
inline constexpr XFVector3 XFVector3::forward{0, 0, 1};
inline constexpr XFVector3 XFVector3::back{0, 0, -1};

}  // namespace Zorlo
