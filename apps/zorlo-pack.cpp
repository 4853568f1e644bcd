#include "ProgramMain.h"
#include "pack/Packer.h"

int main(int argc, char** argv) {
    CLI::App command("Packs a folder of tables and art into the files that the client reads.", "zorlo-pack");
    std::string sources;
    std::string out;
    command.add_option("SOURCES", sources, "The folder that holds content.json")->required();
    command.add_option("OUT", out, "The folder to write: new, empty, or an earlier run's")->required();
    return Zorlo::ProgramMain(command, argc, argv, [&] {
        const int count = Zorlo::Pack::PackContent(sources, out);
        std::cout << "Packed " << count << " files into " << out << '\n';
        return true;
    });
}
