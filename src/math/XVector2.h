/// A point on the ground in whole centimetres, or a cell of the world map; y is the z of an XVector3.
/// Its squared measures are 32-bit and wrap for components or differences beyond 46340.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "math/VectorSupport.h"
#include "math/XVector3.h"

namespace Zorlo {

struct XVector2 {
    int32_t x = 0;
    int32_t y = 0;

    static const XVector2 zero, one, up, down, left, right;

    constexpr XVector2() = default;
    constexpr XVector2(int32_t x, int32_t y) : x(x), y(y) {}
    /// Drops the height.
    constexpr XVector2(const XVector3& point) : x(point.x), y(point.z) {}
    constexpr void Set(int32_t newX, int32_t newY) { *this = {newX, newY}; }

    /// Throw std::out_of_range unless the index is 0 or 1.
    constexpr int32_t operator[](int32_t index) const { return VectorSupport::At(index, kBadIndex, x, y); }
    constexpr int32_t& operator[](int32_t index) { return VectorSupport::At(index, kBadIndex, x, y); }

    /// In metres.
    constexpr Float2 ToEngineVector2() const {
        return {MathX::ConvertToEngineValueFromCM(x), MathX::ConvertToEngineValueFromCM(y)};
    }
    /// Metres, a point and the centimetres without a leading zero: 105 reads "1.5" and 150 "1.50".
    std::string ToString() const;
    /// The integers as they are.
    std::string ToOriString() const;

    constexpr int32_t sqrMagnitude() const { return Dot(*this, *this); }
    constexpr int32_t SqrMagnitude() const { return sqrMagnitude(); }
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(sqrMagnitude()))); }
    /// One metre long, in metres.
    XFVector3 normalized() const { return XFVector3(*this).normalized(); }
    /// Leaves each component -1, 0 or 1. A vector no longer than 1 becomes zero.
    void Normalize();
    constexpr void Scale(const XVector2& factors) { *this = Scale(*this, factors); }

    static constexpr int32_t SqrMagnitude(const XVector2& a) { return a.sqrMagnitude(); }
    static XFVector3 Normalize(const XVector2& a) { return a.normalized(); }
    static int32_t Distance(const XVector2& a, const XVector2& b) {
        return MathX::FixToInt((a - b).magnitude());
    }
    static constexpr int32_t Dot(const XVector2& a, const XVector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr XVector2 Scale(const XVector2& a, const XVector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr XVector2 Max(const XVector2& a, const XVector2& b) {
        return {MathX::Max(a.x, b.x), MathX::Max(a.y, b.y)};
    }
    static constexpr XVector2 Min(const XVector2& a, const XVector2& b) {
        return {MathX::Min(a.x, b.x), MathX::Min(a.y, b.y)};
    }
    static constexpr XVector2 Reflect(const XVector2& inDirection, const XVector2& inNormal) {
        return inDirection - inNormal * (2 * Dot(inDirection, inNormal));
    }
    /// The direction is truncated to whole numbers, so a step that is not along an axis goes nowhere.
    static XVector2 MoveTowards(const XVector2& current, const XVector2& target, int32_t maxDistanceDelta);
    /// A vector longer than maxLength centimetres comes back maxLength metres long.
    static XVector2 ClampMagnitude(const XVector2& vector, int32_t maxLength);
    /// In degrees, 0 to 180.
    static float Angle(const XVector2& from, const XVector2& to);

    friend constexpr XVector2 operator+(const XVector2& a, const XVector2& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr XVector2 operator-(const XVector2& a, const XVector2& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend XVector2 operator+(const XVector2& a, const XFVector3& metres) { return a + metres.ToXVector2(); }
    friend XVector2 operator-(const XVector2& a, const XFVector3& metres) { return a - metres.ToXVector2(); }
    friend constexpr XVector2 operator-(const XVector2& a) { return {-a.x, -a.y}; }
    friend constexpr XVector2 operator*(const XVector2& a, std::same_as<int32_t> auto n) {
        return {a.x * n, a.y * n};
    }
    friend constexpr XVector2 operator*(std::same_as<int32_t> auto n, const XVector2& a) { return a * n; }
    /// A zero divisor gives zero.
    friend constexpr XVector2 operator/(const XVector2& a, int32_t n) {
        return {MathX::DivideOrZero(a.x, n), MathX::DivideOrZero(a.y, n)};
    }
    friend constexpr XVector2 operator/(const XVector2& a, float f) {
        return {MathX::FixToInt(static_cast<float>(a.x) / f), MathX::FixToInt(static_cast<float>(a.y) / f)};
    }
    constexpr XVector2& operator+=(const XVector2& other) { return *this = *this + other; }
    constexpr XVector2& operator-=(const XVector2& other) { return *this = *this - other; }

    /// Goes by the squared distance, so points far enough apart for it to wrap can pass as equal.
    friend constexpr bool operator==(const XVector2& a, const XVector2& b) {
        return (a - b).sqrMagnitude() <= 0;
    }
    /// Exact at any distance.
    constexpr bool Equals(const XVector2& other) const { return x == other.x && y == other.y; }
    constexpr int32_t GetHashCode() const { return VectorSupport::CombineHashes(x, y); }

private:
    static constexpr const char* kBadIndex = "Invalid XVector2 index!";
};

inline constexpr XVector2 XVector2::zero{0, 0};
inline constexpr XVector2 XVector2::one{1, 1};
inline constexpr XVector2 XVector2::up{0, 1};
inline constexpr XVector2 XVector2::down{0, -1};
inline constexpr XVector2 XVector2::left{-1, 0};
inline constexpr XVector2 XVector2::right{1, 0};

}  // namespace Zorlo
