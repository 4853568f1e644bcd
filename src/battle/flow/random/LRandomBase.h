/// A source of pseudo-random numbers that gives the same sequence from the same seed on every machine.
#pragma once

#include <cstdint>
#include <limits>

#include "math/MathX.h"

namespace Zorlo {

class LRandomBase {
public:
    virtual ~LRandomBase() = default;

    /// The last seed, without its sign.
    virtual int32_t seed() const = 0;
    /// Starts the sequence of that seed, which is also the sequence of its negation.
    virtual void SetSeed(int32_t seed) = 0;
    /// Every draw gives 0 until the next seed.
    virtual void Reset() = 0;
    /// The next number in [0, 1).
    virtual double Range() = 0;

protected:
    static constexpr int32_t kModulus = std::numeric_limits<int32_t>::max();
    /// One over the modulus. Multiplying by it is not the same as dividing.
    static constexpr double kUnit = 4.656612875245797e-10;

    static constexpr int32_t FoldSign(int32_t seed) { return seed < -kModulus ? kModulus : MathX::Abs(seed); }
    static constexpr int32_t LiftNegative(int32_t value) { return value < 0 ? value + kModulus : value; }
};

}  // namespace Zorlo
