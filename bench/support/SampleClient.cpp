/*
 * Runs zorlo-sample-server as a child process and turns the ports that it reports into a client
 * command line, which ParseClientOptions can read back into options. StepUntilLoginWindow then
 * drives a client booted in this process.
 */
#include "support/SampleClient.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/platform/Time.h"
#include "framework/app/Client.h"
#include "support/SampleWindows.h"

namespace Zorlo::Bench {

namespace {

/// Sixty seconds at sixty frames a second.
constexpr int64_t kMostFrames = 3600;

}  // namespace

SampleServer::SampleServer()
    : m_server("zorlo-sample-server", {"--login-port", "0", "--game-port", "0", "--relay-port", "0"}) {
    // Port 0 lets the system choose, so the real ports are known only from this line of JSON. An
    // empty line counts as a failed start.
    const std::string line = m_server.ReadLine();
    if (line.empty())
        throw std::runtime_error("zorlo-sample-server did not start: " + m_server.Errors());
    const auto ports = nlohmann::json::parse(line);
    m_addresses = {"--login", "127.0.0.1:" + std::to_string(ports.at("login").get<int>()), "--game",
                   "127.0.0.1:" + std::to_string(ports.at("game").get<int>())};
}

std::vector<std::string> SampleServer::ClientArguments(const std::string& home) const {
    std::vector<std::string> arguments{"--headless", "--home", home};
    arguments.insert(arguments.end(), m_addresses.begin(), m_addresses.end());
    return arguments;
}

std::unique_ptr<SampleServer> StartSampleServer(benchmark::State& state) {
    try {
        return std::make_unique<SampleServer>();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

ClientOptions ParseClientOptions(const std::vector<std::string>& arguments) {
    CLI::App command;
    ClientOptions options;
    options.AddTo(command);
    // The parser takes the first entry as the program's name. The other pointers belong to
    // `arguments`, which outlives the parse.
    std::vector<const char*> argv{"zorlo"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    command.parse(static_cast<int>(argv.size()), argv.data());
    return options;
}

int64_t StepUntilLoginWindow(RunningClient& client) {
    // The limit applies to the engine's frame count, so frames stepped before this call use up
    // part of the 3600.
    while (Engine::Time::FrameCount() < kMostFrames) {
        client.StepFrame();
        if (Testing::IsLoginWindowShown())
            return Engine::Time::FrameCount();
    }
    return 0;
}

}  // namespace Zorlo::Bench
