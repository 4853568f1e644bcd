// The sample's start records fought to their ends as zorlo-battle fights them: one battle after another on
// the registry's reused holders, without a view.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "battle/flow/LInterface.h"
#include "battle/flow/events/BattleEventArgs.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "config/PBData.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "support/AllocationCounter.h"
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
    FrameCounter() = default;
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    int64_t count() const { return m_count; }

private:
    void AfterLogicFrame(RootHolder& /*root*/) { ++m_count; }

    int64_t m_count = 0;
    ServerBuild::FrameObserver m_observer{Bind<&FrameCounter::AfterLogicFrame>(*this)};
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

/// Sorts this thread's heap allocations in a battle by when they come: before its fight begins (the lining
/// up of the armies and the frame in which the fight begins included), in each later logic frame while the
/// fight goes on, and from the frame that decides it to the result.
class BattleAllocations {
public:
    BattleAllocations() = default;
    BattleAllocations(const BattleAllocations&) = delete;
    BattleAllocations& operator=(const BattleAllocations&) = delete;

    /// Runs one battle and files its allocations.
    template <class Fight>
    void Count(Fight&& fight) {
        const uint64_t atStart = ThreadAllocations();
        m_mark = atStart;
        m_phase = Phase::Start;
        std::forward<Fight>(fight)();
        const uint64_t atEnd = ThreadAllocations();
        (m_phase == Phase::Start ? m_start : m_end) += atEnd - m_mark;
        m_whole += atEnd - atStart;
        ++m_battles;
    }

    /// Per battle: `allocs`, all of them; `start_allocs`, `fight_frames`, `end_allocs`; `allocating_frames`,
    /// the frames of the fight that allocated at all. Per frame of the fight: `frame_allocs` on the average,
    /// `most_frame_allocs` in the one that allocated most.
    void Report(benchmark::State& state) const {
        const auto per = [](uint64_t count, uint64_t of) {
            return of == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(of);
        };
        state.counters["allocs"] = per(m_whole, m_battles);
        state.counters["start_allocs"] = per(m_start, m_battles);
        state.counters["end_allocs"] = per(m_end, m_battles);
        state.counters["fight_frames"] = per(m_fightFrames, m_battles);
        state.counters["allocating_frames"] = per(m_allocatingFrames, m_battles);
        state.counters["frame_allocs"] = per(m_inFrames, m_fightFrames);
        state.counters["most_frame_allocs"] = static_cast<double>(m_mostInFrame);
    }

private:
    enum class Phase { Start, Fight, End };

    void AfterLogicFrame(RootHolder& root) {
        const uint64_t now = ThreadAllocations();
        const bool fighting = root.location() == PlayerState::Battling;
        if (m_phase == Phase::Start && fighting) {
            m_start += now - m_mark;
            m_mark = now;
            m_phase = Phase::Fight;
        } else if (m_phase == Phase::Fight && fighting) {
            const uint64_t inFrame = now - m_mark;
            m_inFrames += inFrame;
            m_mostInFrame = std::max(m_mostInFrame, inFrame);
            m_allocatingFrames += inFrame > 0 ? 1 : 0;
            ++m_fightFrames;
            m_mark = now;
        } else if (m_phase == Phase::Fight) {
            m_phase = Phase::End;
        }
    }

    Phase m_phase = Phase::Start;
    uint64_t m_mark = 0;
    uint64_t m_battles = 0;
    uint64_t m_whole = 0;
    uint64_t m_start = 0;
    uint64_t m_end = 0;
    uint64_t m_inFrames = 0;
    uint64_t m_fightFrames = 0;
    uint64_t m_mostInFrame = 0;
    uint64_t m_allocatingFrames = 0;
    ServerBuild::FrameObserver m_observer{Bind<&BattleAllocations::AfterLogicFrame>(*this)};
};

/// Each iteration is one whole battle, its record made beforehand. A battle before them warms what the
/// holders reuse, so that the figures are those of the battles after a first.
void SampleBattleAllocations(benchmark::State& state, const char* name) {
    const SampleContent sample(name);
    ServerBuild::RunBattle(sample.NewRecord(), false);
    BattleAllocations allocations;
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<CPushBeginWar> record = sample.NewRecord();
        state.ResumeTiming();
        allocations.Count([&] {
            const ServerBuild::BattleOutcome outcome = ServerBuild::RunBattle(record, false);
            benchmark::DoNotOptimize(outcome.result);
            if (outcome.errors != 0)
                state.SkipWithError("The battle logged an error.");
        });
    }
    allocations.Report(state);
}
BENCHMARK_CAPTURE(SampleBattleAllocations, skirmish, "skirmish")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleBattleAllocations, war, "war")->Unit(benchmark::kMillisecond);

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
