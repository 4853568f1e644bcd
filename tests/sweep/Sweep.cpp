/*
 * Turns the command line into one of two runs, battles or crowd scenes, and writes their JSON
 * lines to standard output. Parsing fills the local variables, and the callback given to
 * ProgramMain reads them by reference, so it must run only after parsing. It boots the server
 * build on the content folder first, whichever run was chosen.
 */
#include "Sweep.h"

#include <iostream>

#include "../../apps/ProgramMain.h"
#include "battle/flow/server/ServerBuild.h"
#include "engine/platform/Device.h"

namespace {

Zorlo::Sweep::Fault::Kind KindOf(const std::string& name) {
    using Kind = Zorlo::Sweep::Fault::Kind;
    if (name == "mover")
        return Kind::Mover;
    if (name == "damage")
        return Kind::Damage;
    if (name == "random")
        return Kind::Random;
    // KindOf is called from inside the callback, so a wrong kind is reported after Boot has run
    // rather than during parsing.
    throw CLI::ValidationError("--fault", "the kind is one of mover, damage, random; not " + name);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App command("Runs generated battles and crowd scenes, one line of JSON each, for comparing builds.",
                     "zorlo-sweep");
    command.require_subcommand(1);
    std::string content = Zorlo::Engine::Device().packagedFolder;
    command.add_option("--content", content, "The packed content (default: the packed sample)")
        ->envname("ZORLO_CONTENT")
        ->type_name("DIR");

    CLI::App* battles = command.add_subcommand("battles", "Play each start file, then replay what it kept");
    std::vector<std::string> files;
    std::string faultKind;
    int32_t faultFrame = 0;
    battles->add_option("START.json", files, "Start records, run in this order")->required();
    CLI::Option* fault =
        battles->add_option("--fault", faultKind, "Change every battle once: mover, damage or random");
    // A frame without --fault is a parse error, while --fault alone is accepted and leaves the
    // frame at 0.
    battles->add_option("--fault-frame", faultFrame, "The battle frame of the change")
        ->transform(Zorlo::CommandLine::Whole<int32_t>(1))
        ->needs(fault);

    CLI::App* crowds = command.add_subcommand("crowds", "Run the crowd scenes of a range of seeds");
    int32_t first = 1;
    int32_t last = 1;
    crowds->add_option("FIRST", first, "The first seed")
        ->required()
        ->transform(Zorlo::CommandLine::Whole<int32_t>(1));
    crowds->add_option("LAST", last, "The last seed")
        ->required()
        ->transform(Zorlo::CommandLine::Whole<int32_t>(1));

    return Zorlo::ProgramMain(command, argc, argv, [&] {
        Zorlo::ServerBuild::Boot(content);
        if (battles->parsed()) {
            std::optional<Zorlo::Sweep::Fault> change;
            // The option tests true once it was given; otherwise the change stays empty and the
            // battles run as recorded.
            if (*fault)
                change = Zorlo::Sweep::Fault{KindOf(faultKind), faultFrame};
            return Zorlo::Sweep::RunBattles(files, change, std::cout);
        }
        // Exactly one subcommand is required, so not battles means crowds.
        return Zorlo::Sweep::RunCrowdScenes(first, last, std::cout);
    });
}
