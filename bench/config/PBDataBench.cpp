/*
 * Measures how long PBData takes to load a serialised ConfigDatabase, and what one lookup in the
 * loaded data costs. GenerateFile fills a database through one of the row functions and serialises
 * it. ConfigLoad then feeds those bytes to PBData in each iteration and clears it again, while
 * ConfigLookupAndValue loads once and walks the ids. PBData is reached through static calls, so
 * both benchmarks end with ClearDic to leave no rows for the next one.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "config/Decimals.h"
#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "framework/core/proto/ParseProto.h"
#include "support/AllocationCounter.h"

namespace Zorlo::Config {
namespace {

constexpr int32_t kRows = 100'000;

void AddUnit(ConfigDatabase& database, int32_t id) {
    CfgUnit& unit = *database.add_cfgunitlist();
    unit.set_id(id);
    unit.set_modelname("models/heroes/hero_" + std::to_string(id));
    unit.set_movespeed(300);
    unit.set_radius(50);
    for (int32_t slot = 0; slot < 5; ++slot)
        unit.add_hskill(id + slot);
    // The numerator stays below 10,000 whatever the id: id 12,345 gives 2,345.
    for (CfgF100* value : {unit.mutable_hleadership(), unit.mutable_hstrength(), unit.mutable_hmagic(),
                           unit.mutable_hstamina(), unit.mutable_hdodge(), unit.mutable_shp()})
        value->set_numerator(id % 10'000);
}

void AddSkill(ConfigDatabase& database, int32_t id) {
    CfgSkill& skill = *database.add_cfgskilllist();
    skill.set_id(id);
    skill.set_skillhurt("skill_" + std::to_string(id));
    skill.set_beforeattackms(300);
    skill.mutable_hurtvalue()->set_numerator(12'500);
    skill.add_arrbuffdata()->set_buffid(id);
}

void AddAttachPoint(ConfigDatabase& database, int32_t id) {
    CfgUnitAttaches& point = *database.add_cfgunitattacheslist();
    point.set_unitid(id);
    point.set_attachid(AttachHat);
    point.set_y(180);
}

void AddAnyRow(ConfigDatabase& database, int32_t id) {
    // Ids take the three kinds in turn: 0 is a unit, 1 a skill, 2 an attach point, 3 a unit again.
    // With 100,000 rows that makes 33,334 units and 33,333 of each of the others.
    constexpr std::array kinds = {AddUnit, AddSkill, AddAttachPoint};
    kinds[static_cast<size_t>(id) % kinds.size()](database, id);
}

using AddRow = void (*)(ConfigDatabase&, int32_t);

Bytes GenerateFile(AddRow addRow) {
    ConfigDatabase database;
    for (int32_t id = 0; id < kRows; ++id)
        addRow(database, id);
    return SerializeProto(database);
}

template <class Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Takes turns with the bare parse, so that a busy machine slows both alike. Neither pays for freeing.
void ConfigLoad(benchmark::State& state, AddRow addRow) {
    const Bytes file = GenerateFile(addRow);
    double parsing = 0;
    double loading = 0;
    for (auto _ : state) {
        // Declared outside the timed lambda, so its destructor runs at the end of the iteration,
        // when neither clock is running.
        ConfigDatabase bare;
        parsing += Seconds([&] { bare.ParseFromArray(file.data(), static_cast<int>(file.size())); });

        const double load = Seconds([&] { PBData::SetCfgData(file); });
        state.SetIterationTime(load);
        loading += load;
        PBData::ClearDic();
    }
    // Both sums cover the same iterations, so their number cancels out: 300 ms of loading over 200
    // ms of parsing gives 1.5.
    state.counters["load/parse"] = loading / parsing;
}
BENCHMARK_CAPTURE(ConfigLoad, Mixed, AddAnyRow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConfigLoad, Units, AddUnit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConfigLoad, TinyRows, AddAttachPoint)->UseManualTime()->Unit(benchmark::kMillisecond);

void ConfigLookupAndValue(benchmark::State& state) {
    PBData::SetCfgData(GenerateFile(AddUnit));
    int32_t id = 0;
    {
        // Starts after the load and ends with this scope, before ClearDic, so that it counts the
        // lookups alone.
        const Bench::AllocationCounter allocations(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(PBData::Value(PBData::UnitDic().TryGetValue(id)->hdodge()));
            // Wraps from 99,999 to 0. GenerateFile gave out exactly these ids, so the result of
            // TryGetValue can be dereferenced unchecked.
            id = (id + 1) % kRows;
        }
    }
    PBData::ClearDic();
}
BENCHMARK(ConfigLookupAndValue);

}  // namespace
}  // namespace Zorlo::Config
