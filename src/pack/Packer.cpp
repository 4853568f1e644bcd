#include "pack/Packer.h"

#include "pack/OutputFolder.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

int PackContent(const std::string& sourceFolder, const std::string& outFolder) {
    const Sources sources(sourceFolder);
    OutputFolder output(outFolder);
    Package package(output, sources.Description());
    for (const auto step : {PackConfig, PackLanguages, PackScripts, PackStages, PackArt})
        step(sources, package);
    package.WriteManifest();
    output.Commit();
    return package.FileCount();
}

}  // namespace Zorlo::Pack
