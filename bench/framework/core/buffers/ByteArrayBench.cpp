// A thousand integers through the buffers, beside the same values stored to and loaded from bare memory.

#include <benchmark/benchmark.h>

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "support/AllocationCounter.h"

namespace Zorlo {
namespace {

constexpr int32_t kValues = 1000;

void BareMemoryWrite(benchmark::State& state) {
    std::vector<int32_t> memory(kValues);
    for (auto _ : state) {
        for (int32_t i = 0; i < kValues; ++i) {
            memory[i] = i;
            // Lets the pointer escape after each store, so the compiler has to write the values
            // one by one and cannot merge the loop into a block fill.
            benchmark::DoNotOptimize(memory.data());
        }
    }
}
BENCHMARK(BareMemoryWrite);

void ByteArrayWrite(benchmark::State& state) {
    ByteArray out;
    // Brings the buffer to the full 4,000 bytes before the counter starts, so that growing to that
    // size is not charged to the rounds, which start again from length 0.
    out.SetLength(kValues * sizeof(int32_t));
    const Bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        out.SetLength(0);
        for (int32_t i = 0; i < kValues; ++i) {
            out.Write(i);
            benchmark::DoNotOptimize(&out);
        }
    }
}
BENCHMARK(ByteArrayWrite);

void BareMemoryRead(benchmark::State& state) {
    const std::vector<int32_t> memory(kValues);
    for (auto _ : state) {
        // Adds the index just as ByteArrayRead does, so the two loops differ in the read alone.
        for (int32_t i = 0; i < kValues; ++i)
            benchmark::DoNotOptimize(memory[i] + i);
    }
}
BENCHMARK(BareMemoryRead);

void ByteArrayRead(benchmark::State& state) {
    ByteArrayReadOnly in(Bytes(kValues * sizeof(int32_t)));
    const Bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        // The buffer holds exactly 1,000 integers. Without the rewind the second round would start
        // at byte 4,000, with nothing left to read.
        in.SetPosition(0);
        for (int32_t i = 0; i < kValues; ++i)
            benchmark::DoNotOptimize(in.ReadInt() + i);
    }
}
BENCHMARK(ByteArrayRead);

}  // namespace
}  // namespace Zorlo
