/*
 * Runs the packing steps in a fixed order on one Package, checks the result and writes the
 * manifest. Both output folders are committed only at the end, so an exception in a step or a
 * check comes before either commit.
 */
#include "pack/Packer.h"

#include <filesystem>

#include "pack/OutputFolder.h"
#include "pack/Package.h"
#include "pack/ServerFolder.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

namespace {

namespace fs = std::filesystem;

/// Each folder replaces itself whole, so neither may hold the other.
void CheckApart(const std::string& outFolder, const std::string& serverFolder) {
    // The trailing separator makes the prefix test compare whole folder names: "/a/out/" does not
    // start "/a/output/", though "/a/out" would. Equal folders are refused too.
    const auto full = [](const std::string& path) { return fs::weakly_canonical(fs::absolute(path)) / ""; };
    const std::string out = full(outFolder);
    const std::string server = full(serverFolder);
    if (out.starts_with(server) || server.starts_with(out))
        throw std::invalid_argument(serverFolder + ": the server's folder and the package must lie apart");
}

}  // namespace

int PackContent(const std::string& sourceFolder, const std::string& outFolder,
                const std::optional<ServerRelease>& server) {
    if (server)
        CheckApart(outFolder, server->folder);
    const Sources sources(sourceFolder);
    const ContentDescription& description = sources.Description();
    OutputFolder output(outFolder);
    std::optional<OutputFolder> serverOutput;
    if (server)
        serverOutput.emplace(server->folder);

    Package package(output, description);
    // PackConfig has to stay ahead of PackStages, CheckReferences and PackWorldMap, which check
    // against the tables that it read.
    for (const auto step : {PackConfig, PackLanguages, PackScripts, PackHotfix, PackStages, CheckReferences,
                            PackArt, PackWorldMap, PackWords})
        step(sources, package);
    try {
        package.CheckSecondPackage();
    } catch (const std::invalid_argument& fault) {
        // The package knows no source files, so the description, which holds the secondPackage
        // list, is named here.
        sources.Fail(ContentDescription::kFileName, fault.what());
    }
    package.WriteManifest();
    if (server) {
        WriteServerFolder(package, description,
                          server->version.empty() ? description.version : server->version, *serverOutput);
        serverOutput->Commit();
    }
    // Comes last because the server's files are read through Package::PathOf, whose paths hold
    // only until this commit.
    output.Commit();
    return package.FileCount();
}

}  // namespace Zorlo::Pack
