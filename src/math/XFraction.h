/// A fraction that keeps its sign in the numerator. It is never reduced: 0.5 stays 5000/10000.
#pragma once

#include <cstdint>
#include <string>

#include "math/MathX.h"

namespace Zorlo {

class XFraction {
public:
    constexpr XFraction() = default;
    /// A zero denominator is taken as 1.
    constexpr XFraction(int32_t numerator, int32_t denominator)
        : m_numerator(numerator), m_denominator(denominator == 0 ? 1 : denominator) {
        minus();
    }
    constexpr XFraction(int32_t whole) : m_numerator(whole) {}
    /// In ten-thousandths, truncated.
    constexpr XFraction(float value) : XFraction(MathX::FloorToInt(value * kFloatScale), kFloatScale) {}

    constexpr int64_t numerator() const { return m_numerator; }
    constexpr int32_t denominator() const { return m_denominator; }
    constexpr float valueFloat() const {
        return static_cast<float>(m_numerator) / static_cast<float>(m_denominator);
    }
    constexpr int32_t valueInt() const { return MathX::Long2Int(m_numerator / m_denominator); }
    std::string ToString() const { return std::to_string(m_numerator) + '/' + std::to_string(m_denominator); }

    /// Moves the sign of a negative denominator into the numerator.
    constexpr void minus() {
        // The smallest integer has no opposite, and turning the numerator alone would change the value.
        if (m_denominator >= 0 || m_denominator == INT32_MIN)
            return;
        m_numerator = -m_numerator;
        m_denominator = -m_denominator;
    }
    /// Leaves the fraction as it is.
    constexpr void CreateIrreducibleFration() {}

private:
    static constexpr int32_t kFloatScale = 10000;

    int64_t m_numerator = 0;
    int32_t m_denominator = 1;
};

}  // namespace Zorlo
