/// A point or velocity of the crowd simulation on the ground plane, in metres or metres per second.
/// Its y stands for the battle's z.
#pragma once

#include <string>

#include "math/Fix64.h"

namespace Zorlo::RVO {

class Vector2 {
public:
    static const Vector2 zero;

    constexpr Vector2() = default;
    constexpr Vector2(Fix64 x, Fix64 y) : m_x(x), m_y(y) {}
    /// Each float goes through Fix64's rounding to 4 decimals.
    constexpr Vector2(float x, float y) : m_x(x), m_y(y) {}

    constexpr Fix64 x() const { return m_x; }
    constexpr Fix64 y() const { return m_y; }
    constexpr bool IsZero() const { return m_x == Fix64::Zero && m_y == Fix64::Zero; }
    std::string ToString() const;

    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
        return {a.m_x + b.m_x, a.m_y + b.m_y};
    }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
        return {a.m_x - b.m_x, a.m_y - b.m_y};
    }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.m_x, -a.m_y}; }
    friend constexpr Vector2 operator*(const Vector2& a, Fix64 s) { return {a.m_x * s, a.m_y * s}; }
    friend constexpr Vector2 operator*(Fix64 s, const Vector2& a) { return a * s; }
    /// Throws std::domain_error for 0.
    friend constexpr Vector2 operator/(const Vector2& a, Fix64 s) { return {a.m_x / s, a.m_y / s}; }
    /// The dot product.
    friend constexpr Fix64 operator*(const Vector2& a, const Vector2& b) {
        return a.m_x * b.m_x + a.m_y * b.m_y;
    }

    constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }

private:
    Fix64 m_x;
    Fix64 m_y;
};

inline constexpr Vector2 Vector2::zero{};

}  // namespace Zorlo::RVO
