#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t t_allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// Out of line, or the compiler sees free() meet operator new and takes it for a mismatch.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace Zorlo::Bench {

uint64_t ThreadAllocations() { return t_allocations; }

AllocationCounter::AllocationCounter(benchmark::State& state)
    : m_state(state), m_countAtStart(t_allocations) {}

AllocationCounter::~AllocationCounter() {
    const auto count = static_cast<double>(t_allocations - m_countAtStart);
    m_state.counters["allocs"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

}  // namespace Zorlo::Bench
