/*
 * Runs the sample server in the background while the main thread sleeps until a signal ends it.
 * The options fill the ports, the settings and the resource folder; the work then blocks the
 * ending signals, starts the server, prints the ports it really bound and waits. That order
 * matters, because threads take their signal mask from the thread that starts them.
 */
#include <nlohmann/json.hpp>

#include <csignal>

#include "ProgramMain.h"
#include "engine/platform/Device.h"
#include "server/SampleServer.h"
#include "server/ServerLog.h"

namespace {

/// Blocks the signals that end the server, in this thread and in those that it starts from now on, so that
/// the main thread alone takes them, when it waits for them.
sigset_t BlockEndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // SIG_BLOCK adds to the mask and leaves signals that were blocked before as they are. A
    // blocked SIGINT stays pending, so one that comes before sigwait still ends the program.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// Derives both names of a port from one word: "login" gives --login-port and ZORLO_LOGIN_PORT.
// `port` must already hold its default, which the help text captures here, and must outlive the
// parsing, which writes to it.
void AddPort(CLI::App& command, const std::string& name, const std::string& what, uint16_t& port) {
    std::string variable = "ZORLO_" + name + "_PORT";
    std::ranges::transform(variable, variable.begin(),
                           [](unsigned char letter) { return std::toupper(letter); });
    command.add_option("--" + name + "-port", port, what + " (0 takes a free one)")
        ->envname(variable)
        ->capture_default_str()
        ->transform(Zorlo::CommandLine::ListeningPort())
        ->type_name("PORT");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App command(
        "Stands in for the game's servers on 127.0.0.1: logs in the sample's player (login id \"sample\", "
        "login type \"guest\"), answers heartbeats, relays battles between pairs of clients that are ready, "
        "serves a resource server's folder to the updater, and answers signed pay orders. "
        "Prints the ports taken as one JSON line, logs to standard error, and runs until SIGINT or SIGTERM.",
        "zorlo-sample-server");
    Zorlo::SampleServer::Ports ports{.login = 8001, .game = 8002, .http = 8620, .relay = 8003};
    Zorlo::SampleServer::Settings settings;
    // The option needs a plain number, so the interval is held as an int, starting from the
    // default in Settings, and is put back as milliseconds once parsed.
    int frameMs = static_cast<int>(settings.frameInterval.count());
    std::string resources = Zorlo::Engine::Device().dataFolder + "/resources";
    AddPort(command, "login", "The login server's port", ports.login);
    AddPort(command, "game", "The game server's port", ports.game);
    AddPort(command, "http", "The resource server's port", ports.http);
    AddPort(command, "relay", "The battle relay's port", ports.relay);
    command
        .add_option("--frame-ms", frameMs,
                    "How often the battle relay grants a logic frame, in milliseconds (1 to 60000)")
        ->envname("ZORLO_FRAME_MS")
        ->capture_default_str()
        ->transform(Zorlo::CommandLine::Whole(1, 60'000))
        ->type_name("MS");
    command
        .add_option("--pay-app-key", settings.payAppKey,
                    "The key that signs pay orders, which the resource server's port answers at /pay/order "
                    "(no default: without it every order is refused)")
        ->envname("ZORLO_PAY_APP_KEY")
        ->type_name("KEY");
    command
        .add_option("--resources", resources,
                    "The resource server's folder, as zorlo-pack --server-folder writes it "
                    "(default: the packed sample's)")
        ->envname("ZORLO_RESOURCES")
        ->type_name("DIR");
    return Zorlo::ProgramMain(command, argc, argv, [&] {
        std::signal(SIGPIPE, SIG_IGN);  // A client that has gone is noticed by the write that fails.
        // Must come before the server is made: a thread started earlier would leave these signals
        // unblocked, and one delivered there would kill the process instead of waking sigwait.
        const sigset_t ending = BlockEndingSignals();
        settings.frameInterval = std::chrono::milliseconds(frameMs);
        const Zorlo::SampleServer::SampleServer server(ports, resources, settings);
        const Zorlo::SampleServer::Ports bound = server.Bound();
        // Prints the bound ports, not the requested ones, so that a port given as 0 shows the
        // number taken. std::endl flushes, which lets a program reading through a pipe see the
        // line while the server runs on.
        std::cout << nlohmann::ordered_json{{"login", bound.login},
                                            {"game", bound.game},
                                            {"http", bound.http},
                                            {"relay", bound.relay}}
                  << std::endl;
        int received = 0;
        sigwait(&ending, &received);
        // The abbreviation has no SIG prefix: SIGINT is logged as "ending on INT". The server is
        // destroyed after this line, when the lambda returns.
        Zorlo::SampleServer::LogLine(std::string("sample server: ending on ") + sigabbrev_np(received));
        return true;
    });
}
