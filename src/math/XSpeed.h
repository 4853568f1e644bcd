/// A rate in thousandths of its unit, which refuses to be added to a rate of another unit.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "math/MathX.h"
#include "math/VectorSupport.h"

namespace Zorlo {

// The numbers enter GetHashCode, so renumbering a unit changes the hashes of its speeds.
enum class XSpeedType : int32_t {
    CM_PER_SECOND = 0,
    HP_REC_PER_SECOND = 1,
    FREQUENCY_PER_SECOND = 2,
    ANGLE_PER_SECOND = 3,
};

class XSpeed {
public:
    // Starts as zero of CM_PER_SECOND, so a sum begun from a default speed throws as soon as a
    // speed of another type is added.
    constexpr XSpeed() = default;
    // The numerator is taken as thousandths already: 1500 stands for 1.5.
    constexpr XSpeed(XSpeedType type, int32_t numerator) : m_speedType(type), m_numerator(numerator) {}

    constexpr XSpeedType speedType() const { return m_speedType; }
    constexpr int32_t value() const { return m_numerator; }
    constexpr float ToEngineSpeed() const { return static_cast<float>(m_numerator) / 1000; }

    /// Throw std::invalid_argument when the types differ.
    friend constexpr XSpeed operator+(XSpeed a, XSpeed b) {
        if (a.m_speedType != b.m_speedType)
            throw std::invalid_argument("XSpeed operator + error,speedType is different");
        return a.With(a.m_numerator + b.m_numerator);
    }
    // Goes through the negated operand and operator+, so the type check applies here too, and a
    // mismatch reports the text of operator+.
    friend constexpr XSpeed operator-(XSpeed a, XSpeed b) { return a + -b; }

    friend constexpr XSpeed operator-(XSpeed a) { return a.With(-a.m_numerator); }
    friend constexpr XSpeed operator*(XSpeed a, int32_t n) { return a.With(a.m_numerator * n); }
    // The float holds integers exactly only up to 16777216, so a numerator of 16777217 times 1.0f
    // already loses its last unit. The integer overload avoids this.
    friend constexpr XSpeed operator*(XSpeed a, float f) {
        return a.With(MathX::FixToInt(static_cast<float>(a.m_numerator) * f));
    }
    friend constexpr XSpeed operator*(int32_t n, XSpeed a) { return a * n; }
    friend constexpr XSpeed operator*(float f, XSpeed a) { return a * f; }
    /// A zero divisor gives zero.
    friend constexpr XSpeed operator/(XSpeed a, int32_t n) {
        return a.With(MathX::DivideOrZero(a.m_numerator, n));
    }

    // Compares type and numerator without throwing; zeros of two different types are unequal.
    friend constexpr bool operator==(XSpeed, XSpeed) = default;
    constexpr bool Equals(XSpeed other) const { return *this == other; }
    constexpr int32_t GetHashCode() const {
        return VectorSupport::CombineHashes(static_cast<int32_t>(m_speedType), m_numerator);
    }

private:
    // Carries the type over to the result, so the arithmetic operators cannot change the unit.
    constexpr XSpeed With(int32_t numerator) const { return {m_speedType, numerator}; }

    XSpeedType m_speedType = XSpeedType::CM_PER_SECOND;
    int32_t m_numerator = 0;
};

}  // namespace Zorlo
