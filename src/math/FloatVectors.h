/// Plain, unrounded floats on their way to or from the engine (x right, y up, z forward).
///
/// Math lies below the engine and does not know its types. Each carrier converts by itself to and from
/// any type with the same float members, so the engine's vectors and rotations can be passed wherever a
/// carrier is taken, and assigned from one.
#pragma once

#include <cmath>
#include <concepts>

namespace Zorlo {

template <class T>
concept HasFloatXY = std::same_as<decltype(T::x), float> && std::same_as<decltype(T::y), float>;

template <class T>
concept HasFloatZ = std::same_as<decltype(T::z), float>;

template <class T>
concept HasFloatW = std::same_as<decltype(T::w), float>;

/// Math's own float types cross over only where the code says so.
template <class T>
concept ConvertsByName = requires(T value) {
    value.ToEngineVector3();
}
|| requires(T value) { value.ToEngineQuaternion(); };

template <class T>
concept Float2Like = HasFloatXY<T> && !HasFloatZ<T>;

template <class T>
concept Float3Like = HasFloatXY<T> && HasFloatZ<T> && !HasFloatW<T> && !ConvertsByName<T>;

template <class T>
concept Float4Like = HasFloatXY<T> && HasFloatZ<T> && HasFloatW<T> && !ConvertsByName<T>;

struct Float2 {
    float x = 0;
    float y = 0;

    constexpr Float2() = default;
    constexpr Float2(float x, float y) : x(x), y(y) {}
    constexpr Float2(const Float2Like auto& other) : Float2(other.x, other.y) {}

    template <Float2Like Other>
    constexpr operator Other() const {
        return {x, y};
    }

    friend constexpr bool operator==(const Float2&, const Float2&) = default;
};

struct Float3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Float3() = default;
    constexpr Float3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Float3(const Float3Like auto& other) : Float3(other.x, other.y, other.z) {}

    template <Float3Like Other>
    constexpr operator Other() const {
        return {x, y, z};
    }

    /// A vector no longer than this has no direction.
    static constexpr float kMinLength = 0.00001f;

    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
    Float3 normalized() const {
        const float length = magnitude();
        return length > kMinLength ? DividedBy(length) : Float3();
    }
    constexpr Float3 Times(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Float3 DividedBy(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }

    static constexpr float Dot(const Float3& a, const Float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Float3 Cross(const Float3& a, const Float3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    friend constexpr bool operator==(const Float3&, const Float3&) = default;
};

/// A rotation or a four-component vector.
struct Float4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Float4() = default;
    constexpr Float4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Float4(const Float4Like auto& other) : Float4(other.x, other.y, other.z, other.w) {}

    // Member by member, because a quaternion's constructor may take w first.
    template <Float4Like Other>
    constexpr operator Other() const {
        Other other{};
        other.x = x;
        other.y = y;
        other.z = z;
        other.w = w;
        return other;
    }

    friend constexpr bool operator==(const Float4&, const Float4&) = default;
};

}  // namespace Zorlo
