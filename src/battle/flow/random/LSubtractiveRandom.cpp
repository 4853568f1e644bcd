/*
 * Fills a table of 55 numbers from a seed and makes every draw by subtracting one entry from
 * another and storing the result back. Two indices walk round the table, so each draw depends on
 * the seed and on the number of draws before it. The public draws all go through InternalSample,
 * and wide ranges take two steps of it instead of one.
 */
#include "battle/flow/random/LSubtractiveRandom.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Zorlo {

namespace {

constexpr int kWarmUpPasses = 4;
constexpr size_t kWarmUpOffset = 30;

void CheckLimits(double minValue, double maxValue) {
    if (minValue > maxValue)
        throw std::invalid_argument("minValue is large than maxValue");
}

}  // namespace

// Reset comes first because it also puts both indices back to their starting places, without which
// the same seed would give another sequence.
void LSubtractiveRandom::OnSeed(int32_t seed) {
    Reset();
    m_seed = FoldSign(seed);

    int32_t previous = MSEED - m_seed;
    int32_t current = 1;
    m_seedArray[kTableSize] = previous;
    for (size_t i = 1; i < kTableSize; ++i) {
        // 21 and 55 share no factor, so the 54 steps reach slots 1 to 54 once each, in the order
        // 21, 42, 8 and so on. Slot 55 was filled before the loop.
        m_seedArray[kLead * i % kTableSize] = current;
        previous = std::exchange(current, LiftNegative(previous - current));
    }

    for (int pass = 0; pass < kWarmUpPasses; ++pass) {
        for (size_t i = 1; i <= kTableSize; ++i)
            m_seedArray[i] = LiftNegative(m_seedArray[i] - m_seedArray[1 + (i + kWarmUpOffset) % kTableSize]);
    }
}

void LSubtractiveRandom::Reset() {
    m_seedArray.fill(MZ);
    m_inext = 0;
    m_inextp = kLead;
}

// There is no separate flag: a table of zeros means unseeded, and it stays so through draws, since
// 0 - 0 is stored back as 0.
bool LSubtractiveRandom::IsSeeded() const {
    return std::ranges::any_of(m_seedArray, [](int32_t entry) { return entry != MZ; });
}

int32_t LSubtractiveRandom::InternalSample() {
    m_inext = m_inext % kTableSize + 1;
    m_inextp = m_inextp % kTableSize + 1;
    const int32_t difference = m_seedArray[m_inext] - m_seedArray[m_inextp];
    // A difference of MBIG is lowered by one to keep the draw below MBIG, so that Sample stays
    // below 1.
    return m_seedArray[m_inext] = difference == MBIG ? MBIG - 1 : LiftNegative(difference);
}

double LSubtractiveRandom::GetSampleForLargeRange() {
    const int32_t magnitude = InternalSample();
    // An even second draw makes the first negative, so the sum below runs from 0 to 2 * MBIG - 2
    // and the quotient stays below 1.
    const bool isNegative = InternalSample() % 2 == 0;
    const double sample = isNegative ? -magnitude : magnitude;
    return (sample + (MBIG - 1)) / (2.0 * MBIG - 1);
}

int32_t LSubtractiveRandom::Next(int32_t maxValue) {
    if (maxValue < 0)
        throw std::invalid_argument("maxValue cound not smaller than 0");
    return MathX::FixToInt(Sample() * maxValue);
}

int32_t LSubtractiveRandom::Next(int32_t minValue, int32_t maxValue) {
    CheckLimits(minValue, maxValue);
    // The subtraction needs 64 bits: limits of -2000000000 and 2000000000 are 4000000000 apart,
    // which also exceeds MBIG and so costs two draws.
    const auto width = static_cast<double>(int64_t{maxValue} - minValue);
    return static_cast<int32_t>(minValue + MathX::FixToLong(SampleFor(width) * width));
}

double LSubtractiveRandom::Next(double minValue, double maxValue) {
    CheckLimits(minValue, maxValue);
    const double width = maxValue - minValue;
    return width * SampleFor(width) + minValue;
}

void LSubtractiveRandom::NextBytes(std::span<uint8_t> buffer) {
    for (uint8_t& byte : buffer)
        byte = static_cast<uint8_t>(InternalSample());
}

}  // namespace Zorlo
