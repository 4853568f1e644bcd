// What a start record costs as it grows, from reading it to its battle's end, as zorlo-battle runs it. The
// heroes of a side stop at the tables' hero layers; what the record may hold beyond them, the recorded inputs
// and every other list, stops at the start file's count of values.
#include <benchmark/benchmark.h>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/flow/server/StartFiles.h"
#include "config/PBData.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "net/proto/Battle.pb.h"
#include "support/ResidentSet.h"
#include "support/TempFolder.h"

namespace Zorlo::Bench {
namespace {

using Json = nlohmann::ordered_json;

constexpr int32_t kLogicOnly = 1;
constexpr int32_t kRecorded = 1 | 64;
constexpr int32_t kBattleFrames = 1000;  // The sample's battles end before it.

/// The server build on the packed sample, and one of its start records.
class Sample {
public:
    explicit Sample(const std::string& name) {
        static const bool booted = (ServerBuild::Boot(Engine::Device().packagedFolder), true);
        (void)booted;
        ServerBuild::LoadContent();
        const Bytes text = Files::Read(Engine::Device().dataFolder + "/battles/" + name + ".json");
        record = Json::parse(text.begin(), text.end());
    }
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;
    ~Sample() { Config::PBData::ClearDic(); }

    Json record;
};

/// A switch of side B's way with its big skill, which a battle reads and ignores: the cheapest input to play.
/// In protobuf's own JSON form, as a start file holds it.
Json Switch(int32_t frame, int32_t uniqueId) {
    std::string body;
    for (const int32_t value : {frame, uniqueId, 2, 0, 2}) {
        for (int shift = 0; shift < 32; shift += 8)
            body += static_cast<char>(static_cast<uint32_t>(value) >> shift & 0xff);
    }
    ZProto::PvpMsgWrapper input;
    input.set_battlemsgid(ZProto::CmdPvpClientChangeAiSkill);
    input.set_battlemsg(body);
    std::string text;
    if (!google::protobuf::util::MessageToJsonString(input, &text).ok())
        throw std::logic_error("An input that protobuf cannot write.");
    return Json::parse(text);
}

/// The record with `inputs` inputs spread evenly over the battle's frames.
Json WithInputs(Json record, int64_t inputs) {
    record["SyncMode"] = kRecorded;
    Json list = Json::array();
    for (int64_t index = 0; index < inputs; ++index)
        list.push_back(Switch(static_cast<int32_t>(1 + index * kBattleFrames / inputs),
                              static_cast<int32_t>(index + 1)));
    record["BattleMsg"] = list;
    return record;
}

/// The war with the first `heroes` heroes of each side, 1 to the 12 of its hero layers.
void BattleByHeroes(benchmark::State& state) {
    const Sample sample("war");
    Json record = sample.record;
    record["SyncMode"] = kLogicOnly;
    for (const char* side : {"AHeroList", "BHeroList"})
        record[side].erase(record[side].begin() + state.range(0), record[side].end());
    int64_t heroFrames = 0;
    for (auto _ : state) {
        const ServerBuild::BattleOutcome outcome = ServerBuild::RunBattle(StartRecordFromJson(record), false);
        heroFrames += 2 * state.range(0) * outcome.result->MaxFrame;
    }
    using Counter = benchmark::Counter;
    state.counters["s/hero_frame"] =
        Counter(static_cast<double>(heroFrames), Counter::kIsRate | Counter::kInvert);
}
BENCHMARK(BattleByHeroes)->Arg(1)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

/// Reading a start file of the skirmish with that many recorded inputs, and checking it as zorlo-battle does
/// before the battle.
void ReadRecord(benchmark::State& state) {
    const Sample sample("skirmish");
    const Testing::TempFolder folder;
    const std::string file = folder.Write("start.json", WithInputs(sample.record, state.range(0)).dump());
    for (auto _ : state) {
        const std::shared_ptr<CPushBeginWar> record = ServerBuild::ReadStartRecord(file);
        ServerBuild::CheckCanRun(*record);
        benchmark::DoNotOptimize(record);
    }
    using Counter = benchmark::Counter;
    state.counters["s/input"] =
        Counter(static_cast<double>(state.range(0)), Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK(ReadRecord)->RangeMultiplier(10)->Range(10, 10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

/// The skirmish played from its seed and that many recorded inputs, with the file's reading, and the resident
/// set at the end.
void BattleByInputs(benchmark::State& state) {
    const Sample sample("skirmish");
    const Testing::TempFolder folder;
    const std::string file = folder.Write("start.json", WithInputs(sample.record, state.range(0)).dump());
    for (auto _ : state) {
        const ServerBuild::BattleOutcome outcome =
            ServerBuild::RunBattle(ServerBuild::ReadStartRecord(file), false);
        benchmark::DoNotOptimize(outcome.result);
    }
    using Counter = benchmark::Counter;
    if (state.range(0) > 0)  // The battle alone, to set against the others.
        state.counters["s/input"] = Counter(static_cast<double>(state.range(0)),
                                            Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["MB_peak"] = ResidentMB("VmHWM");
}
BENCHMARK(BattleByInputs)
    ->Arg(0)
    ->RangeMultiplier(10)
    ->Range(10, 10'000)
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zorlo::Bench
