// Fix64 beside the bare 128-bit operations that it is made of, and the other hot paths of a battle.
// Each iteration works through kCount operands.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "math/Collision2DTools.h"
#include "math/Fix64.h"
#include "support/AllocationCounter.h"

namespace Zorlo::Bench {
namespace {

// Times fixed-point arithmetic and two geometry calls over arrays of random operands made before
// timing starts. Each benchmark hands a lambda or functor down through wrappers that turn raw
// integer pairs into the argument type it wants, and Measure runs the loop. The bare and Fix64
// versions draw from the same seed and limit, so their times compare on equal data.
constexpr int64_t kCount = 1024;

/// Pairs of either sign and up to `limit` in size, none of them zero.
std::vector<std::pair<int64_t, int64_t>> Operands(int64_t limit) {
    std::mt19937_64 generator(1);
    std::uniform_int_distribution<int64_t> draw(-limit, limit);
    std::vector<std::pair<int64_t, int64_t>> operands;
    // Setting the lowest bit makes every operand odd, so 0 becomes 1 and -4 becomes -3, and the
    // division benchmarks never divide by zero.
    while (operands.size() < kCount)
        operands.push_back({draw(generator) | 1, draw(generator) | 1});
    return operands;
}

void Measure(benchmark::State& state, int64_t limit, auto operation) {
    const auto operands = Operands(limit);
    {
        // Built after the operands and gone before the item count is set, so it spans only the
        // loop.
        const AllocationCounter allocations(state);
        for (auto _ : state) {
            for (const auto& [a, b] : operands)
                benchmark::DoNotOptimize(operation(a, b));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void MeasureRaw(benchmark::State& state, auto operation) { Measure(state, 10000 * Fix64::ONE, operation); }

void MeasureFix64(benchmark::State& state, auto operation) {
    MeasureRaw(state, [=](int64_t a, int64_t b) {
        return operation(Fix64::FromRaw(a), Fix64::FromRaw(b)).RawValue();
    });
}

void MeasurePosition(benchmark::State& state, auto operation) {
    Measure(state, 500, [=](int64_t x, int64_t z) {
        return operation(XVector3(static_cast<int32_t>(x), 0, static_cast<int32_t>(z)));
    });
}

void BareMultiply(benchmark::State& state) {
    // The __int128 parameter widens a before the product, which can pass 64 bits. 3.0 times 0.5 is
    // (3 << 32) * (1 << 31) >> 32 = 3 << 31, or 1.5.
    MeasureRaw(state, [](__int128 a, int64_t b) { return static_cast<int64_t>(a * b >> 32); });
}

void Fix64Multiply(benchmark::State& state) { MeasureFix64(state, std::multiplies()); }

void BareDivide(benchmark::State& state) {
    // Shifting before dividing keeps the 32 fraction bits: 1.0 / 2.0 gives (1 << 64) / (2 << 32) =
    // 1 << 31, one half.
    MeasureRaw(state, [](__int128 a, int64_t b) { return static_cast<int64_t>((a << 32) / b); });
}

void Fix64Divide(benchmark::State& state) { MeasureFix64(state, std::divides()); }

void Fix64Sqrt(benchmark::State& state) {
    // Operands come in either sign, so Abs keeps the root's input positive; its cost is in the
    // time.
    MeasureFix64(state, [](Fix64 a, Fix64) { return Fix64::Sqrt(Fix64::Abs(a)); });
}

void Fix64FastSin(benchmark::State& state) {
    MeasureFix64(state, [](Fix64 a, Fix64) { return Fix64::FastSin(a); });
}

void XVector3Distance(benchmark::State& state) {
    MeasurePosition(state,
                    [](const XVector3& position) { return XVector3::Distance(position, XVector3::one); });
}

void SectorOverlap(benchmark::State& state) {
    MeasurePosition(state, [](const XVector3& position) {
        return Collision2DTools::TestSectorCircleCollision({}, XFVector3::forward, 90, 500, position, 50);
    });
}

BENCHMARK(BareMultiply);
BENCHMARK(Fix64Multiply);
BENCHMARK(BareDivide);
BENCHMARK(Fix64Divide);
BENCHMARK(Fix64Sqrt);
BENCHMARK(Fix64FastSin);
BENCHMARK(XVector3Distance);
BENCHMARK(SectorOverlap);

}  // namespace
}  // namespace Zorlo::Bench
