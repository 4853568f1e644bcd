/// An idle frame of the client on the packed sample, booted as `./run` starts it headless, with the login
/// window of the sample's hot-update layer shown and nothing touched: the whole frame, handed to the device
/// offscreen, whose screen is drawn only when it is read. It should allocate nothing, neither through C++
/// nor in the Lua state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "framework/app/Client.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/AllocationCounter.h"
#include "support/LuaAllocationCounter.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"
#include "support/TempFolder.h"

namespace Zorlo::Bench {
namespace {

/// Two seconds: the window's opening has settled by then.
constexpr int kSettlingFrames = 120;
/// A settling frame also waits this long on the wall clock, so that what the network and the update's
/// thread answer meanwhile has come in when the counting starts, however quickly the frames are drawn.
constexpr auto kSettlingFrameTime = std::chrono::milliseconds(16);

void IdleLoginFrame(benchmark::State& state) {
    const std::unique_ptr<SampleServer> server = StartSampleServer(state);
    if (!server)
        return;
    const Testing::TempFolder home;
    RunningClient client(ParseClientOptions(server->ClientArguments(home.Path())));
    const int64_t frame = client.IsReady() ? StepUntilLoginWindow(client) : 0;
    if (frame == 0) {
        state.SkipWithError("the login window did not show");
        return;
    }
    for (int i = 0; i < kSettlingFrames; ++i) {
        client.StepFrame();
        std::this_thread::sleep_for(kSettlingFrameTime);
    }

    auto* hotfix = dynamic_cast<HotfixImpl_Interpreter*>(XInterface::HotfixMgr().impl());
    if (!hotfix || !hotfix->Domain()) {
        state.SkipWithError("the hot-update layer runs in no interpreter");
        return;
    }
    {
        const LuaAllocationCounter luaCounter(state, hotfix->Domain()->State());
        const AllocationCounter counter(state);
        for (auto _ : state)
            client.StepFrame();
    }
    if (!Testing::IsLoginWindowShown())
        state.SkipWithError("the login window went");
    state.SetItemsProcessed(state.iterations());
}
// Frames per second of the wall clock.
BENCHMARK(IdleLoginFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(1200);

}  // namespace
}  // namespace Zorlo::Bench
