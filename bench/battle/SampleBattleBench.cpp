// The sample's start records fought to their ends as zorlo-battle fights them: one battle after another on
// the registry's reused holders, without a view.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "battle/flow/LInterface.h"
#include "battle/flow/events/BattleEventArgs.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "config/PBData.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "support/ResidentSet.h"

namespace Zorlo::Bench {
namespace {

using Json = nlohmann::ordered_json;

/// Boots the server build on the packed sample once, and puts the sample's tables and scripts in place while
/// it lives, since other benchmarks put their own there; they find the tables empty again.
class SampleContent {
public:
    /// With the sample's start record `name`.
    explicit SampleContent(const std::string& name) {
        const std::string content = Engine::Device().packagedFolder;
        static const bool booted = (ServerBuild::Boot(content), true);
        (void)booted;
        ServerBuild::LoadContent();
        const Bytes text = Files::Read(Engine::Device().dataFolder + "/battles/" + name + ".json");
        m_record = Json::parse(text.begin(), text.end());
    }
    SampleContent(const SampleContent&) = delete;
    SampleContent& operator=(const SampleContent&) = delete;
    ~SampleContent() { Config::PBData::ClearDic(); }

    /// A record of its own for each battle, since a battle fills in what its record leaves open.
    std::shared_ptr<CPushBeginWar> NewRecord() const { return StartRecordFromJson(m_record); }

private:
    Json m_record;
};

/// Counts the logic frames of every holder while it lives, the deployment's among them.
class FrameCounter {
public:
    FrameCounter() : m_before(std::exchange(Hook(), Bind<&FrameCounter::AfterLogicFrame>(*this))) {}
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;
    ~FrameCounter() { Hook() = m_before; }

    int64_t count() const { return m_count; }

private:
    static Delegate<void(RootHolder&)>& Hook() { return BattleHooks::Current().AfterLogicFrame; }

    void AfterLogicFrame(RootHolder& root) {
        m_before(root);
        ++m_count;
    }

    Delegate<void(RootHolder&)> m_before;
    int64_t m_count = 0;
};

/// Each iteration is one whole battle. Reading the record is timed too, as zorlo-battle reads it for each.
void SampleBattle(benchmark::State& state, const char* name) {
    const SampleContent sample(name);
    const std::shared_ptr<CPushBeginWar> first = sample.NewRecord();
    const auto heroes = static_cast<double>(first->AHeroList.size() + first->BHeroList.size());
    const FrameCounter frames;
    const int64_t viewRecords = BattleEventArgs::TakenOnThisThread();
    for (auto _ : state) {
        const ServerBuild::BattleOutcome outcome = ServerBuild::RunBattle(sample.NewRecord(), false);
        benchmark::DoNotOptimize(outcome.result);
        if (outcome.errors != 0)
            state.SkipWithError("The battle logged an error.");
    }
    const auto count = static_cast<double>(frames.count());
    using Counter = benchmark::Counter;
    state.counters["frames/s"] = Counter(count, Counter::kIsRate);
    state.counters["s/hero_frame"] = Counter(count * heroes, Counter::kIsRate | Counter::kInvert);
    state.counters["frames"] = Counter(count, Counter::kAvgIterations);
    state.counters["view_records"] = Counter(
        static_cast<double>(BattleEventArgs::TakenOnThisThread() - viewRecords), Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(SampleBattle, duel, "duel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleBattle, skirmish, "skirmish")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleBattle, war, "war")->Unit(benchmark::kMillisecond);

/// The resident set after 10, 100 and 1,000 battles of one record, in megabytes: it should stay flat.
void SampleBattleResident(benchmark::State& state, const char* name) {
    constexpr int kBattles = 1000;
    const SampleContent sample(name);
    for (auto _ : state) {
        for (int battle = 1; battle <= kBattles; ++battle) {
            ServerBuild::RunBattle(sample.NewRecord(), false);
            if (battle == 10 || battle == 100 || battle == kBattles)
                state.counters["MB_after_" + std::to_string(battle)] = ResidentMB("VmRSS");
        }
    }
    state.counters["MB_peak"] = ResidentMB("VmHWM");
}
BENCHMARK_CAPTURE(SampleBattleResident, skirmish, "skirmish")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Zorlo::Bench
