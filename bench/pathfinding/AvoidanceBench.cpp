// One step of the crowd simulation, per agent, at one density: agents 2 m apart on a square, each wishing to
// go its own way at 2 m/s and already moving so. The neighbour search goes through the tree, so the cost of
// an agent should hardly grow with the crowd.

#include <benchmark/benchmark.h>

#include <cmath>

#include "pathfinding/rvo/Simulator.h"

namespace Zorlo::Bench {
namespace {

constexpr int32_t kSpacingMetres = 2;

void FillCrowd(RVO::Simulator& simulator, int32_t count) {
    const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>(seed >> 8);
    };
    for (int32_t i = 0; i < count; ++i) {
        const RVO::Vector2 place(Fix64(i % side * kSpacingMetres), Fix64(i / side * kSpacingMetres));
        const Fix64 angle = Fix64::FromRaw(int64_t{next() % 6283} << 22);
        const RVO::Vector2 heading = RVO::Vector2(Fix64::Cos(angle), Fix64::Sin(angle)) * Fix64(2);
        simulator.addAgent(place, Fix64(5), 10, Fix64(2), Fix64(2), Fix64::Half, Fix64(2), heading);
        simulator.getAgent(static_cast<size_t>(i))->m_prefVelocity = heading;
    }
}

void AvoidanceStep(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    RVO::Simulator simulator;
    FillCrowd(simulator, count);
    for (auto _ : state)
        benchmark::DoNotOptimize(simulator.doStep());
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items are agents");
}

BENCHMARK(AvoidanceStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zorlo::Bench
