#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/utils/Zlib.h"
#include "support/AllocationCounter.h"
#include "support/ResidentSet.h"
#include "worldmap/MapData.h"
#include "worldmap/MapSerializer.h"

namespace Zorlo {
namespace {

using benchmark::Counter;

template <class Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The megabytes that the resident set rose to above where it stood, while the work ran.
template <class Work>
double GrownMB(Work work) {
    Bench::ResetPeakResident();
    const double before = Bench::ResidentMB("VmRSS");
    work();
    return Bench::ResidentMB("VmHWM") - before;
}

/// The sample's cell file, read as the client reads it, against a bare inflate of the whole file into one
/// buffer. They take turns, so that a busy machine slows both alike; the memory is the resident set's peak
/// above where each started, which holds the result too: the bare inflate's 13 MB, the map's one array.
void CellFileLoad(benchmark::State& state) {
    const Bytes file = Files::Read(Engine::Device().packagedFolder + "/" + std::string(MapData::kCellFile));
    double bareSeconds = 0;
    double loadSeconds = 0;
    double bareMB = 0;
    double loadMB = 0;
    for (auto _ : state) {
        bareMB += GrownMB([&] {
            Bytes inflated;
            bareSeconds += Seconds([&] { inflated = Zlib::Inflate(file); });
            benchmark::DoNotOptimize(inflated.data());
        });
        loadMB += GrownMB([&] {
            std::unique_ptr<MapCellList> list;
            const double load = Seconds([&] { MapSerializer::DeserializeRef(file, list); });
            state.SetIterationTime(load);
            loadSeconds += load;
            benchmark::DoNotOptimize(list->Config.get());
        });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ratio"] = loadSeconds / bareSeconds;
    state.counters["bare_ms"] = bareSeconds / iterations * 1000;
    state.counters["bare_MB_grown"] = bareMB / iterations;
    state.counters["MB_grown"] = loadMB / iterations;
    state.counters["MB_ratio"] = loadMB / bareMB;
    state.counters["MB_kept"] = static_cast<double>(sizeof(MapCellList::Cells)) / (1 << 20);
    state.counters["file_KB"] = static_cast<double>(file.size()) / 1024;
}
BENCHMARK(CellFileLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// The records are decoded in place: the read allocates the map's array and nothing for each record.
void CellFileAllocations(benchmark::State& state) {
    const Bytes file = Files::Read(Engine::Device().packagedFolder + "/" + std::string(MapData::kCellFile));
    std::unique_ptr<MapCellList> list;
    MapSerializer::DeserializeRef(file, list);
    const Bench::AllocationCounter allocations(state);
    for (auto _ : state)
        MapSerializer::DeserializeRef(file, list);
}
BENCHMARK(CellFileAllocations)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Zorlo
