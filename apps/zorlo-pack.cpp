/*
 * Packs one source folder into an output folder and, if asked, into a resource server's folder
 * too. The options fill two paths and one release description, which PackContent receives in a
 * single call once parsing has succeeded.
 */
#include "ProgramMain.h"
#include "pack/ContentDescription.h"
#include "pack/Packer.h"

int main(int argc, char** argv) {
    CLI::App command(
        "Packs a folder of tables and art into the files that the client reads, and into the folder that a "
        "resource server offers them from.",
        "zorlo-pack");
    std::string sources;
    std::string out;
    Zorlo::Pack::ServerRelease server;
    command.add_option("SOURCES", sources, "The folder that holds content.json")->required();
    command.add_option("OUT", out, "The folder to write: new, empty, or an earlier run's")->required();
    auto* serverFolder =
        command
            .add_option(
                "--server-folder", server.folder,
                "Also write the folder that a resource server offers the content from: PLATFORM/version.txt "
                "names the release, and VERSION/PLATFORM/ holds the compressed manifest "
                "server_versions.bytes, "
                "the bundles in Assets/ and the data files in DataFile/ (PLATFORM: the client's on this "
                "machine). The files that content.json lists in secondPackage are offered there and left out "
                "of OUT. New, empty, or an earlier run's")
            ->type_name("DIR");
    // Naming a version without --server-folder is a usage error, since needs() ties the two
    // options together: ProgramMain then prints one line and returns 2 before anything is packed.
    command
        .add_option("--server-version", server.version,
                    "The release that the server folder offers (default: the version in content.json)")
        ->transform(Zorlo::CommandLine::Takes(
            "a version like 1.00002.3.0.0.2024-01-31-12-00-00",
            [](const std::string& text) { return Zorlo::Pack::IsWellFormedVersion(text); }))
        ->needs(serverFolder)
        ->type_name("VERSION");
    return Zorlo::ProgramMain(command, argc, argv, [&] {
        // An empty folder means that no release was asked for: `zorlo-pack src out` passes
        // nullopt, while adding `--server-folder rel` passes a copy of `server`. If packing
        // throws, neither line below is printed.
        const int count = Zorlo::Pack::PackContent(
            sources, out, server.folder.empty() ? std::nullopt : std::optional(server));
        std::cout << "Packed " << count << " files into " << out << '\n';
        if (!server.folder.empty())
            std::cout << "Wrote the resource server's folder " << server.folder << '\n';
        return true;
    });
}
