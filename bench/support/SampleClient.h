/// The packed sample's client as `./run` starts it without a display: headless, on the stepped clock, and
/// pointed at a zorlo-sample-server of its own, with a fresh writable folder. The same command line serves
/// the program `zorlo` in a child process and the client booted in the bench's own.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/ClientOptions.h"
#include "support/RunProgram.h"

namespace Zorlo {
class RunningClient;
}

namespace Zorlo::Bench {

class SampleServer {
public:
    /// Its login and game servers and its battle relay take free ports; its resource server takes the one
    /// that the packed content names, as under `./run`. Throws when it does not start.
    SampleServer();

    /// The client's command line, without the program's name, with `home` as its writable folder.
    std::vector<std::string> ClientArguments(const std::string& home) const;

private:
    Testing::RunningProgram m_server;
    std::vector<std::string> m_addresses;
};

/// A server started for the benchmark; none, with the benchmark skipped and told why, when it cannot start.
std::unique_ptr<SampleServer> StartSampleServer(benchmark::State& state);

/// The arguments as the client's own command line takes them. Throws on one that it does not know.
ClientOptions ParseClientOptions(const std::vector<std::string>& arguments);

/// Steps frames until the login window shows, and answers the number of the frame on which it first did;
/// 0 when it did not within a minute of the stepped clock.
int64_t StepUntilLoginWindow(RunningClient& client);

}  // namespace Zorlo::Bench
