// The sample's war shown as `zorlo --headless --battle` shows it, booted in the bench's own process on the
// packed sample with its battle views and art: every frame from the battle's first soldiers to its end. A
// frame's time is the main thread's whole frame (the logic's steps, the views, the scene, the frame's draw
// list and its batches, and its vertices and textures handed to the device), without the rasterising: an
// offscreen screen is drawn only when it is read, and nothing reads it here.
//
// `ShownWar600` shows the same war on the sample packed again with 25 soldier figures to an army, 600 on the
// field (bench/CMakeLists.txt), where the sample shows three to a hero.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/server/BattleCommand.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/army/UISpecSoldierObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "engine/graphics/DrawList.h"
#include "engine/platform/Device.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/app/Client.h"
#include "support/SampleClient.h"
#include "support/TempFolder.h"

namespace Zorlo::Bench {
namespace {

/// Ten minutes of frames at sixty a second; the war ends well within them.
constexpr int64_t kMostFrames = 36'000;

/// The soldiers that the battle's views show, of both sides; 0 before the battle's field is up.
int32_t SoldiersShown() {
    const auto* holder = dynamic_cast<UIHolder*>(LInterface::DefaultUIHolder());
    if (!holder)
        return 0;
    const BattleClientField& field = holder->ClientField();
    int32_t count = 0;
    for (const BattleClientField::ArmyList* side : {&field.ArmyASideObjs(), &field.ArmyBSideObjs()}) {
        for (const std::shared_ptr<UIArmyObject>& army : *side) {
            for (const std::shared_ptr<UISpecSoldierObject>& soldier : army->GetSoldierList())
                count += soldier->IsDestroyed() ? 0 : 1;
        }
    }
    return count;
}

int32_t DrawCalls(const Engine::DrawList& frame) {
    int32_t calls = 0;
    for (const Engine::DrawPass& pass : frame.passes) {
        for (uint32_t i = 0; i < pass.batchCount; ++i)
            calls += frame.batches[pass.firstBatch + i].indexCount > 0 ? 1 : 0;
        calls += pass.hasFinalPass ? 1 : 0;
    }
    return calls;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    const auto at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

/// The battle's line goes to standard output at its end; the bench's table stays alone there.
class QuietOutput {
public:
    QuietOutput() {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        if (std::FILE* sink = std::fopen("/dev/null", "w")) {
            dup2(fileno(sink), STDOUT_FILENO);
            std::fclose(sink);
        }
    }
    ~QuietOutput() {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int m_saved = -1;
};

/// Shows the sample's war on the packed content in `content`.
void ShowWar(benchmark::State& state, const std::string& content) {
    // The server build's boot sets the asset paths for the whole process, for good.
    if (ABPath::instance().inServer()) {
        state.SkipWithError("the server build has booted in this process: run ShownWar alone");
        return;
    }
    const Engine::DeviceFacts installed;
    const std::string war = installed.dataFolder + "/battles/war.json";
    for (auto _ : state) {
        const Testing::TempFolder home;
        const QuietOutput quiet;
        RunningClient client(ParseClientOptions(
            {"--headless", "--mute", "--home", home.Path(), "--content", content, "--battle", war}));
        const Engine::Sdl::SdlBackEnd* window = client.Window();
        if (!client.IsReady() || !window) {
            state.SkipWithError("the client did not start, or draws nothing");
            return;
        }
        ServerBuild::BattleCommand& command = ServerBuild::BattleCommand::Current();
        std::vector<double> frameMS;
        int32_t mostSoldiers = 0;
        int32_t mostCalls = 0;
        int64_t calls = 0;
        for (int64_t frame = 0; frame < kMostFrames && !command.HasFinished() && command.Fault().empty();
             ++frame) {
            const auto start = std::chrono::steady_clock::now();
            client.StepFrame();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            command.CheckStillShown();
            const int32_t soldiers = SoldiersShown();
            if (soldiers == 0 && frameMS.empty())
                continue;
            frameMS.push_back(took.count());
            mostSoldiers = std::max(mostSoldiers, soldiers);
            const int32_t frameCalls = DrawCalls(window->LastFrame());
            mostCalls = std::max(mostCalls, frameCalls);
            calls += frameCalls;
        }
        if (!command.HasFinished()) {
            state.SkipWithError(("the war did not end: " + command.Fault()).c_str());
            return;
        }
        state.counters["frames"] = static_cast<double>(frameMS.size());
        state.counters["p50_ms"] = Percentile(frameMS, 0.5);
        state.counters["p99_ms"] = Percentile(frameMS, 0.99);
        state.counters["max_ms"] = *std::max_element(frameMS.begin(), frameMS.end());
        state.counters["calls"] = static_cast<double>(calls) / static_cast<double>(frameMS.size());
        state.counters["most_calls"] = mostCalls;
        state.counters["most_soldiers"] = mostSoldiers;
    }
}

void ShownWar(benchmark::State& state) { ShowWar(state, Engine::DeviceFacts().packagedFolder); }
BENCHMARK(ShownWar)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void ShownWar600(benchmark::State& state) {
    ShowWar(state, Engine::DeviceFacts().dataFolder + "/bench/war600/content");
}
BENCHMARK(ShownWar600)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace Zorlo::Bench
