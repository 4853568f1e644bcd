/// Knuth's subtractive generator over a table of 55 numbers. Replays depend on every bit of it, the 32-bit
/// wrap-around of its subtractions included.
#pragma once

#include <array>
#include <span>

#include "battle/flow/random/LRandomBase.h"

namespace Zorlo {

class LSubtractiveRandom final : public LRandomBase {
public:
    static constexpr int32_t MBIG = kModulus;
    static constexpr int32_t MSEED = 161803398;
    static constexpr int32_t MZ = 0;

    explicit LSubtractiveRandom(int32_t seed) { OnSeed(seed); }

    int32_t seed() const override { return m_seed; }
    void SetSeed(int32_t seed) override { OnSeed(seed); }
    /// The seed can still be read afterwards.
    void Reset() override;
    /// False from Reset to the next seed.
    bool IsSeeded() const;

    double Range() override { return Sample(); }
    double NextDouble() { return Sample(); }
    /// In [0, MBIG).
    int32_t Next() { return InternalSample(); }
    /// A negative limit, or limits in the wrong order, throw std::invalid_argument.
    int32_t Next(int32_t maxValue);
    int32_t Next(int32_t minValue, int32_t maxValue);
    double Next(double minValue, double maxValue);
    /// One draw for each byte.
    void NextBytes(std::span<uint8_t> buffer);

private:
    static constexpr size_t kTableSize = 55;
    /// How far the second index runs ahead of the first.
    static constexpr size_t kLead = 21;

    void OnSeed(int32_t seed);
    int32_t InternalSample();
    double Sample() { return InternalSample() * kUnit; }
    double GetSampleForLargeRange();
    /// One draw has too few values to cover a range wider than MBIG.
    double SampleFor(double width) { return width <= MBIG ? Sample() : GetSampleForLargeRange(); }

    std::array<int32_t, kTableSize + 1> m_seedArray{};  ///< Indexed from 1.
    size_t m_inext = 0;
    size_t m_inextp = kLead;
    int32_t m_seed = 0;
};

}  // namespace Zorlo
