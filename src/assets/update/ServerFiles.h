/// What the update machine reads from the resource server: the version file and the server's manifest. Both
/// come from outside the client, so what cannot be read is refused with an error that quotes none of it,
/// except the file name that a manifest lists twice.
#pragma once

#include <memory>
#include <string_view>

#include "assets/VersionInfo.h"
#include "engine/base/Bytes.h"

namespace Zorlo {

namespace Config {
class CfgPackageVersion;
}

namespace ServerFiles {

struct VersionFile {
    /// The server's release.
    VersionInfo version;
    /// An installation older than this one has to be replaced by a new application.
    VersionInfo forceInstallMaxVersion;
};

/// A JSON object whose members "version" and "forceInstallMaxVersion" are version texts. Throws
/// std::invalid_argument for anything else.
VersionFile ReadVersionFile(std::string_view text);

/// The manifest as the server sends it, a zlib stream, whose version text has to be one and which passes
/// CheckNames. Throws std::invalid_argument or std::runtime_error, and std::length_error for one that
/// passes the manifest limits, before it is parsed or inflated further.
std::shared_ptr<Config::CfgPackageVersion> ReadManifest(ByteSpan stream);

/// The update keys its rows by name, so a manifest that lists a data file or a bundle twice is refused:
/// throws std::invalid_argument naming the first such file. A data file and a bundle may share a name.
void CheckNames(const Config::CfgPackageVersion& manifest);

}  // namespace ServerFiles

}  // namespace Zorlo
