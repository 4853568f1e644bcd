// The sample's skirmish fought to its end with its scripts interpreted and with the classes that the
// exporter made of them, on the registry's reused holders and without a view, as zorlo-battle fights it.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "battle/flow/LInterface.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "config/PBData.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "script/ILScriptMgr.h"
#include "script/export/ZGenRegistration.h"

namespace Zorlo::Bench {
namespace {

/// Each iteration is one whole battle.
void SkirmishScripts(benchmark::State& state, LScriptRunningType running) {
    const std::string content = Engine::Device().packagedFolder;
    static const bool booted = (ServerBuild::Boot(content), ZGen::CSBattle::RegisterAll(), true);
    (void)booted;
    ServerBuild::LoadContent();
    const Bytes text = Files::Read(Engine::Device().dataFolder + "/battles/skirmish.json");
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(text.begin(), text.end());
    LInterface::SetScriptRunning(running);
    for (auto _ : state) {
        const ServerBuild::BattleOutcome outcome = ServerBuild::RunBattle(StartRecordFromJson(record), false);
        benchmark::DoNotOptimize(outcome.result);
        if (outcome.errors != 0)
            state.SkipWithError("The battle logged an error.");
    }
    LInterface::SetScriptRunning(LScriptRunningType::Interpreted);
    Config::PBData::ClearDic();
}
BENCHMARK_CAPTURE(SkirmishScripts, interpreted, LScriptRunningType::Interpreted)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkirmishScripts, compiled, LScriptRunningType::Compile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zorlo::Bench
