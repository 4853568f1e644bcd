/// Sorts the files below art/ into their bundles.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Zorlo::Pack {

class Sources;

struct ArtFile {
    bool IsDrawing() const;
    /// Settings go into the bundle, but are no asset.
    bool IsSettings() const;

    std::string source;  ///< "art/ui/icons.svg"
    std::string path;    ///< In the bundle: "ui/icons.png"
};

using ArtByBundle = std::map<std::string, std::vector<ArtFile>>;

/// Fails unless each file is in one bundle, and the client can tell it from every other.
ArtByBundle ListArt(const Sources& sources);

}  // namespace Zorlo::Pack
