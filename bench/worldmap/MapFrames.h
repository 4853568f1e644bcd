/// The frame loop of the world map's benchmarks: each iteration of a benchmark's loop is one frame, timed
/// alone and with its heap allocations on this thread counted, so that beside the mean the figures say how
/// the frames spread and whether any of them went to the heap.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/AllocationCounter.h"

namespace Zorlo::Bench {

class FrameRecord {
public:
    /// Room for the benchmark's iterations, so that recording them allocates nothing.
    explicit FrameRecord(const benchmark::State& state);

    struct Frame {
        double ms = 0;
        uint64_t allocations = 0;
    };

    /// Runs one frame and answers what it took.
    template <class Step>
    Frame Time(Step&& step) {
        const uint64_t allocationsBefore = ThreadAllocations();
        const auto start = std::chrono::steady_clock::now();
        std::forward<Step>(step)();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const Frame frame{took.count(), ThreadAllocations() - allocationsBefore};
        Add(frame);
        return frame;
    }

    /// The counters `p50_ms`, `p99_ms` and `max_ms`; `allocs`, a frame's allocations on the average,
    /// `most_allocs` in one frame and `allocating_frames`, how many frames allocated at all. The items are
    /// frames.
    void Report(benchmark::State& state) const;

private:
    void Add(const Frame& frame);

    std::vector<double> m_ms;
    uint64_t m_allocations = 0;
    uint64_t m_mostAllocations = 0;
    int64_t m_allocatingFrames = 0;
};

/// The loop of a benchmark of one step of the map: `warm` untimed steps first, which size what the step
/// fills, then one recorded step an iteration.
template <class Step>
void TimeFrames(benchmark::State& state, int warm, Step&& step) {
    for (int i = 0; i < warm; ++i)
        step();
    FrameRecord record(state);
    for (auto _ : state)
        record.Time(step);
    record.Report(state);
}

/// The value below which the fraction of the values lie, the nearest of them; 0 without values.
double Percentile(std::vector<double> values, double fraction);

}  // namespace Zorlo::Bench
