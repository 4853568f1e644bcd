/*
 * Parses the client's options and hands them to RunClient, whose answer decides the exit code.
 */
#include <optional>

#include "ProgramMain.h"
#include "framework/app/Client.h"
#include "framework/app/ClientOptions.h"
#include "framework/devtools/ShownInterface.h"

int main(int argc, char** argv) {
    CLI::App command("The client of Zorlo, a real-time strategy game.", "zorlo");
    Zorlo::ClientOptions options;
    options.AddTo(command);
    std::optional<Zorlo::DevTools::ShownInterfaceFile> shown;
    return Zorlo::ProgramMain(command, argc, argv, [&] {
        if (!options.describeShown.empty()) {
            // The file is made before the hook that refreshes it, and `shown` lives in main, so it
            // outlasts RunClient.
            shown.emplace(options.describeShown);
            options.afterEachFrame = [&shown] { shown->Refresh(); };
        }
        return Zorlo::RunClient(options);
    });
}
