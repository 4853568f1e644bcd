/// Shows how often a benchmark's loop goes to the heap.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Zorlo::Bench {

/// The calling thread's heap allocations through operator new since it started, for a count of each step.
uint64_t ThreadAllocations();

/// Make one just before the timed loop: it adds an "allocs" column, the calling thread's allocations
/// per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state);
    ~AllocationCounter();

private:
    benchmark::State& m_state;
    uint64_t m_countAtStart;
};

}  // namespace Zorlo::Bench
