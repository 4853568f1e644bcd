#include "ProgramMain.h"
#include "framework/app/Client.h"
#include "framework/app/ClientOptions.h"

int main(int argc, char** argv) {
    CLI::App command("The client of Zorlo, a real-time strategy game.", "zorlo");
    Zorlo::ClientOptions options;
    options.AddTo(command);
    return Zorlo::ProgramMain(command, argc, argv, [&] { return Zorlo::RunClient(options); });
}
