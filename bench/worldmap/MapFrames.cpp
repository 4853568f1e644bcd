/*
 * Folds each timed frame into running totals and a list of times, from which the benchmark's
 * counters are worked out once its loop is over.
 */
#include "worldmap/MapFrames.h"

#include <algorithm>

namespace Zorlo::Bench {

FrameRecord::FrameRecord(const benchmark::State& state) {
    m_ms.reserve(static_cast<size_t>(state.max_iterations));
}

void FrameRecord::Add(const Frame& frame) {
    m_ms.push_back(frame.ms);
    m_allocations += frame.allocations;
    m_mostAllocations = std::max(m_mostAllocations, frame.allocations);
    m_allocatingFrames += frame.allocations > 0 ? 1 : 0;
}

void FrameRecord::Report(benchmark::State& state) const {
    // Without frames the mean would divide by zero and the maximum would dereference the end
    // iterator, so no counter is set.
    if (m_ms.empty())
        return;
    const auto frames = static_cast<double>(m_ms.size());
    state.counters["p50_ms"] = Percentile(m_ms, 0.5);
    state.counters["p99_ms"] = Percentile(m_ms, 0.99);
    state.counters["max_ms"] = *std::max_element(m_ms.begin(), m_ms.end());
    state.counters["allocs"] = static_cast<double>(m_allocations) / frames;
    state.counters["most_allocs"] = static_cast<double>(m_mostAllocations);
    state.counters["allocating_frames"] = static_cast<double>(m_allocatingFrames);
    state.SetItemsProcessed(static_cast<int64_t>(m_ms.size()));
}

// Takes a copy because the selection reorders it.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    // Adding 0.5 before truncating rounds to the nearest index: for ten values and 0.5, 4.5
    // becomes 5, the upper middle one.
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace Zorlo::Bench
