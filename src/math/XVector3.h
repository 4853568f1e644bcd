/// The battle's position or displacement, in whole centimetres; y is up. Integer steps wrap at 32 bits
/// unless they are widened, and every float step comes back through MathX::FixToInt.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

#include "math/FloatVectors.h"
#include "math/MathX.h"
#include "math/VectorSupport.h"
#include "math/XFVector3.h"

namespace Zorlo {

struct XVector2;

/// A generated message of three integer coordinates, such as PTVector3.
template <class Message>
concept WireVector3 = requires(Message message) {
    { message.x() } -> std::same_as<int32_t>;
    message.set_x(0), message.set_y(0), message.set_z(0);
};

struct XVector3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    /// The directions are one centimetre long.
    static const XVector3 zero, one, up, down, left, right, forward, back;
    /// "No position".
    static const XVector3 undefined;

    constexpr XVector3() = default;
    constexpr XVector3(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    constexpr explicit XVector3(const Float3& metres)
        : x(MathX::ConvertToCMFromMetre(metres.x)),
          y(MathX::ConvertToCMFromMetre(metres.y)),
          z(MathX::ConvertToCMFromMetre(metres.z)) {}
    /// On the ground.
    explicit XVector3(const XVector2& ground);
    explicit XVector3(const WireVector3 auto& message) : x(message.x()), y(message.y()), z(message.z()) {}

    static constexpr XVector3 CreateXVector3(int32_t x, int32_t y, int32_t z) { return {x, y, z}; }
    /// Separate floats are centimetres, unlike those of an engine vector.
    static constexpr XVector3 CreateXVector3(float x, float y, float z) {
        return {MathX::FixToInt(x), MathX::FixToInt(y), MathX::FixToInt(z)};
    }
    static constexpr XVector3 CreateXVector3(const Float3& metres) { return XVector3(metres); }
    constexpr void FromEngineVector3(const Float3& metres) { *this = XVector3(metres); }
    constexpr void Set(int32_t newX, int32_t newY, int32_t newZ) { *this = {newX, newY, newZ}; }
    constexpr XVector3 Clone() const { return *this; }

    /// Throw std::out_of_range unless the index is 0 to 2.
    constexpr int32_t operator[](int32_t index) const {
        return VectorSupport::At(index, VectorSupport::kBadVector3Index, x, y, z);
    }
    constexpr int32_t& operator[](int32_t index) {
        return VectorSupport::At(index, VectorSupport::kBadVector3Index, x, y, z);
    }

    /// In metres.
    constexpr Float3 ToEngineVector3() const {
        return {MathX::ConvertToEngineValueFromCM(x), MathX::ConvertToEngineValueFromCM(y),
                MathX::ConvertToEngineValueFromCM(z)};
    }
    template <WireVector3 Message>
    Message ToPTVector3() const {
        Message message;
        message.set_x(x);
        message.set_y(y);
        message.set_z(z);
        return message;
    }
    /// In metres, and ending in a blank.
    std::string ToString() const;

    constexpr int64_t sqrMagnitude() const { return int64_t{x} * x + int64_t{y} * y + int64_t{z} * z; }
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(sqrMagnitude()))); }
    /// One metre long, in metres.
    XFVector3 normalized() const { return XFVector3(*this).normalized(); }
    /// Makes this vector about 100 centimetres long.
    void Normalize();
    void GetDirection() { Normalize(); }
    /// Makes this vector about `velocity` metres long.
    void SetMagnitudeOfVector(float velocity);
    constexpr void Scale(const XVector3& factors) { *this = Scale(*this, factors); }

    static constexpr int64_t SqrMagnitude(const XVector3& a) { return a.sqrMagnitude(); }
    static float Magnitude(const XVector3& a) { return a.magnitude(); }
    static XFVector3 Normalize(const XVector3& a) { return a.normalized(); }
    static int32_t Distance(const XVector3& a, const XVector3& b) {
        return MathX::FixToInt((a - b).magnitude());
    }
    /// The x and y terms wrap at 32 bits; only the z term is widened.
    static constexpr float Dot(const XVector3& a, const XVector3& b) {
        return static_cast<float>(int64_t{a.x * b.x + a.y * b.y} + int64_t{a.z} * b.z);
    }
    static constexpr XVector3 Cross(const XVector3& a, const XVector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr XVector3 Scale(const XVector3& a, const XVector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr XVector3 Max(const XVector3& a, const XVector3& b) {
        return {MathX::Max(a.x, b.x), MathX::Max(a.y, b.y), MathX::Max(a.z, b.z)};
    }
    static constexpr XVector3 Min(const XVector3& a, const XVector3& b) {
        return {MathX::Min(a.x, b.x), MathX::Min(a.y, b.y), MathX::Min(a.z, b.z)};
    }
    /// t is clamped to [0, 1].
    static XVector3 Lerp(const XVector3& from, const XVector3& to, float t);
    /// The direction is truncated to whole numbers, so a step that is not along an axis goes nowhere.
    static XVector3 MoveTowards(const XVector3& current, const XVector3& target, int32_t maxDistanceDelta);
    /// A vector longer than maxLength centimetres comes back maxLength metres long.
    static XVector3 ClampMagnitude(const XVector3& vector, int32_t maxLength);
    static XVector3 Project(const XVector3& vector, const XVector3& onNormal);
    static XVector3 ProjectOnPlane(const XVector3& vector, const XVector3& planeNormal);
    static XVector3 Reflect(const XVector3& inDirection, const XVector3& inNormal);
    /// In whole degrees, 0 to 180.
    static int32_t Angle(const XVector3& from, const XVector3& to);

    friend constexpr XVector3 operator+(const XVector3& a, const XVector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr XVector3 operator+(const XVector3& a, const XFVector3& metres) {
        return a + XVector3(metres.ToEngineVector3());
    }
    friend constexpr XVector3 operator-(const XVector3& a, const XVector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr XVector3 operator-(const XVector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr XVector3 operator*(const XVector3& a, int32_t n) { return {a.x * n, a.y * n, a.z * n}; }
    friend constexpr XVector3 operator*(const XVector3& a, float f) {
        return CreateXVector3(static_cast<float>(a.x) * f, static_cast<float>(a.y) * f,
                              static_cast<float>(a.z) * f);
    }
    friend constexpr XVector3 operator*(int32_t n, const XVector3& a) { return a * n; }
    friend constexpr XVector3 operator*(float f, const XVector3& a) { return a * f; }
    /// A zero divisor gives zero.
    friend constexpr XVector3 operator/(const XVector3& a, int32_t n) {
        return {MathX::DivideOrZero(a.x, n), MathX::DivideOrZero(a.y, n), MathX::DivideOrZero(a.z, n)};
    }
    friend constexpr XVector3 operator/(const XVector3& a, float f) {
        return CreateXVector3(static_cast<float>(a.x) / f, static_cast<float>(a.y) / f,
                              static_cast<float>(a.z) / f);
    }
    friend constexpr XVector3 operator%(const XVector3& a, const XVector3& b) { return Cross(a, b); }
    constexpr XVector3& operator+=(const XVector3& other) { return *this = *this + other; }
    constexpr XVector3& operator-=(const XVector3& other) { return *this = *this - other; }

    friend constexpr bool operator==(const XVector3&, const XVector3&) = default;
    constexpr bool Equals(const XVector3& other) const { return *this == other; }
    constexpr int32_t GetHashCode() const { return VectorSupport::CombineHashes(x, y, z); }
};

inline constexpr XVector3 XVector3::zero{0, 0, 0};
inline constexpr XVector3 XVector3::one{1, 1, 1};
inline constexpr XVector3 XVector3::up{0, 1, 0};
inline constexpr XVector3 XVector3::down{0, -1, 0};
inline constexpr XVector3 XVector3::left{-1, 0, 0};
inline constexpr XVector3 XVector3::right{1, 0, 0};
inline constexpr XVector3 XVector3::forward{0, 0, 1};
inline constexpr XVector3 XVector3::back{0, 0, -1};
inline constexpr XVector3 XVector3::undefined{0, -999999, 0};

constexpr int64_t MathX::SqrDistance(const XVector3& a, const XVector3& b) { return (a - b).sqrMagnitude(); }

constexpr int64_t MathX::FlatSquareDistance(const XVector3& a, const XVector3& b) {
    return XVector3(b.x - a.x, 0, b.z - a.z).sqrMagnitude();
}

}  // namespace Zorlo
