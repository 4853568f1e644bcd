/*
 * Boots the server build on one content folder and runs the start files named on the command line,
 * with std::cout as their output. The options write straight into locals that the work lambda
 * captures by reference, so it sees the parsed values.
 */
#include "ProgramMain.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/flow/server/StartFiles.h"
#include "engine/platform/Device.h"

int main(int argc, char** argv) {
    CLI::App command("Runs battle start records to their results, without a view: the server build.",
                     "zorlo-battle");
    std::string content = Zorlo::Engine::Device().packagedFolder;
    Zorlo::ServerBuild::StartFileOptions options;
    command.add_option("--content", content, "The packed content (default: the packed sample)")
        ->envname("ZORLO_CONTENT")
        ->type_name("DIR");
    command.add_option("--seed", options.seed, "The random seed, in the place of each record's")
        ->transform(Zorlo::CommandLine::Whole<int32_t>())
        ->type_name("N");
    command.add_option("--repeat", options.repeat, "Battles of each file, one after another")
        ->transform(Zorlo::CommandLine::Whole<int32_t>(1))
        ->type_name("N");
    command.add_flag("--digests", options.takeDigests, "Take the battle's digest every 30 battle frames");
    command.add_option("START.json", options.files, "Start records, run in this order")->required();
    // The work has no failing answer of its own: exit code 1 comes from an exception that
    // ProgramMain catches.
    return Zorlo::ProgramMain(command, argc, argv, [&] {
        Zorlo::ServerBuild::Boot(content);
        Zorlo::ServerBuild::RunStartFiles(options, std::cout);
        return true;
    });
}
