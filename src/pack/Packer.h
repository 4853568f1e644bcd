/// Turns a folder of content sources into the files that the client finds in its packaged folder, and into
/// the folder that a resource server offers them from. docs/content.md describes both.
#pragma once

#include <optional>
#include <string>

namespace Zorlo::Pack {

/// A resource server's folder to write beside the package.
struct ServerRelease {
    std::string folder;
    /// The release that the server offers; empty for the version of the sources.
    std::string version;
};

/// Answers the number of files that the packaged manifest lists. A fault throws with one line that names the
/// file, and leaves both folders as they were.
int PackContent(const std::string& sourceFolder, const std::string& outFolder,
                const std::optional<ServerRelease>& server = std::nullopt);

}  // namespace Zorlo::Pack
