/// The battle's angle, in whole hundredths of a radian.
///
/// "X" units are hundredths (of a radian or of a degree) in an integer; "engine" units are plain radians
/// or degrees in a float. A step is over half a degree, so 90 degrees read back as 89.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "math/MathX.h"
#include "math/XDefine.h"

namespace Zorlo {

class XAngle {
public:
    static const XAngle zero;

    constexpr XAngle() = default;
    constexpr explicit XAngle(int32_t xRadian) : m_radian(xRadian), m_bSmooth(true) {}

    static constexpr XAngle CreateXAngleFromXRadian(int32_t xRadian) { return XAngle(xRadian); }
    static constexpr XAngle CreateXAngleFromXDegree(int32_t xDegree) {
        return XAngle(Nearest(static_cast<float>(xDegree) * MathX::Deg2Rad));
    }
    static constexpr XAngle CreateXAngleFromEngineRadian(float radians) {
        return XAngle(Nearest(radians * XDefine::UNIT_CR_PER_RADIAN));
    }
    static constexpr XAngle CreateXAngleFromEngineDegree(float degrees) {
        return CreateXAngleFromEngineRadian(degrees * MathX::Deg2Rad);
    }

    constexpr int32_t radian() const { return m_radian; }
    constexpr float engineRadian() const { return Hundredths() / XDefine::UNIT_CR_PER_RADIAN; }
    constexpr float engineDegree() const {
        return Hundredths() * MathX::Rad2Deg / XDefine::UNIT_CR_PER_RADIAN;
    }
    /// Whole degrees, truncated.
    constexpr int32_t degree() const { return MathX::FixToInt(engineDegree()); }

    /// Whether a view turns to it gradually.
    constexpr bool smooth() const { return m_bSmooth; }
    constexpr void SetSmooth(bool smooth) { m_bSmooth = smooth; }

    constexpr int32_t ToXRadian() const { return radian(); }
    constexpr int32_t ToXDegree() const { return Nearest(Hundredths() * MathX::Rad2Deg); }
    constexpr float ToEngineRadian() const { return engineRadian(); }
    constexpr float ToEngineDegree() const { return engineDegree(); }
    constexpr int32_t ToEngineDegreeInt() const { return degree(); }

    /// In degrees.
    std::string ToString() const;
    /// The two fields as they are, whatever the format.
    std::string ToString(std::string_view format) const;

    friend constexpr XAngle operator+(XAngle a, XAngle b) { return XAngle(a.m_radian + b.m_radian); }
    friend constexpr XAngle operator-(XAngle a, XAngle b) { return XAngle(a.m_radian - b.m_radian); }
    friend constexpr XAngle operator-(XAngle a) { return XAngle(-a.m_radian); }
    friend constexpr XAngle operator*(XAngle a, int32_t n) { return XAngle(a.m_radian * n); }
    friend constexpr XAngle operator*(XAngle a, float f) { return XAngle(Nearest(a.Hundredths() * f)); }
    friend constexpr XAngle operator*(int32_t n, XAngle a) { return a * n; }
    friend constexpr XAngle operator*(float f, XAngle a) { return a * f; }
    /// A zero divisor gives zero.
    friend constexpr XAngle operator/(XAngle a, int32_t n) {
        return XAngle(MathX::DivideOrZero(a.m_radian, n));
    }
    friend constexpr XAngle operator/(XAngle a, XAngle b) { return a / b.m_radian; }

    friend constexpr bool operator==(XAngle a, XAngle b) { return a.m_radian == b.m_radian; }
    constexpr bool Equals(XAngle other) const { return *this == other; }
    constexpr int32_t GetHashCode() const { return m_radian; }

private:
    static constexpr int32_t Nearest(float value) {
        return MathX::FixToInt(RoundDecimals(static_cast<double>(value), 0));
    }
    constexpr float Hundredths() const { return static_cast<float>(m_radian); }

    int32_t m_radian = 0;
    /// Set by every operation that makes an angle.
    bool m_bSmooth = false;
};

inline constexpr XAngle XAngle::zero{0};

}  // namespace Zorlo
