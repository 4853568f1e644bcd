/// The processor time of the client program, `zorlo`, from its start to the frame on which the login window
/// first shows, headless on the packed sample as `./run` starts it. The stepped clock makes that frame's
/// number the same from run to run: a client booted in the bench's own process with the same command line
/// finds it, and the program then runs that many frames and quits. Its time, user and system over all its
/// threads, is the kernel's account when it ends.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>

#include "framework/app/Client.h"
#include "support/RunProgram.h"
#include "support/SampleClient.h"
#include "support/TempFolder.h"

namespace Zorlo::Bench {
namespace {

/// The frame on which the login window first shows; 0 when it does not.
int64_t LoginWindowFrame(const SampleServer& server, const std::vector<std::string>& extraArguments) {
    const Testing::TempFolder home;
    std::vector<std::string> arguments = server.ClientArguments(home.Path());
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    RunningClient client(ParseClientOptions(arguments));
    return client.IsReady() ? StepUntilLoginWindow(client) : 0;
}

/// The argument 1 runs the client as a device short of memory, which draws without multisampling.
void StartToLoginWindow(benchmark::State& state) {
    const std::unique_ptr<SampleServer> server = StartSampleServer(state);
    if (!server)
        return;
    const std::vector<std::string> extraArguments =
        state.range(0) == 1 ? std::vector<std::string>{"--low-memory"} : std::vector<std::string>{};
    const int64_t frame = LoginWindowFrame(*server, extraArguments);
    if (frame == 0) {
        state.SkipWithError("the login window did not show");
        return;
    }

    for (auto _ : state) {
        const Testing::TempFolder home;
        std::vector<std::string> arguments = server->ClientArguments(home.Path());
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        arguments.insert(arguments.end(), {"--frames", std::to_string(frame)});
        std::chrono::microseconds processorTime{};
        const Testing::ProgramResult result = Testing::RunProgram("zorlo", arguments, {}, processorTime);
        // The program's last line says how far it went.
        const std::string ending = fmt::format("{} frames in ", frame);
        if (result.exitCode != 0 || !result.output.starts_with(ending) ||
            !result.output.ends_with("start-up state: PrepareLogin\n")) {
            state.SkipWithError(("zorlo: " + result.output + result.errors).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(processorTime).count());
    }
    state.counters["frames"] = static_cast<double>(frame);
}
// The time column is the processor time.
BENCHMARK(StartToLoginWindow)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace Zorlo::Bench
