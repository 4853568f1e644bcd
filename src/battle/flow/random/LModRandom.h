/// A small multiplicative generator. Battles use the subtractive one.
#pragma once

#include "battle/flow/random/LRandomBase.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {

class LModRandom final : public LRandomBase {
public:
    static constexpr int32_t A = 8111;
    static constexpr int32_t M = kModulus;
    static constexpr double Min = kUnit;

    /// Seeded from the clock, so never for battle state.
    LModRandom() : LModRandom(static_cast<int32_t>(XInterface::RuntimeMS())) {}
    explicit LModRandom(int32_t seed) { SetSeed(seed); }

    int32_t seed() const override { return m_seed; }
    void SetSeed(int32_t seed) override { m_nowValue = m_seed = FoldSign(seed); }
    void Reset() override { m_nowValue = m_seed = 0; }

    /// The product wraps at 32 bits before it is reduced.
    double Range() override {
        m_nowValue = LiftNegative(m_nowValue * A % M);
        return m_nowValue * Min;
    }

private:
    int32_t m_nowValue = 0;
    int32_t m_seed = 0;
};

}  // namespace Zorlo
