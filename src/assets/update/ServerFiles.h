/// What the update machine reads from the resource server: the version file and the server's manifest. Both
/// come from outside the client, so what cannot be read is refused with an error that quotes none of it.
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

/// The manifest as the server sends it, a zlib stream, whose version text has to be one. Throws
/// std::invalid_argument or std::runtime_error.
std::shared_ptr<Config::CfgPackageVersion> ReadManifest(ByteSpan stream);

}  // namespace ServerFiles

}  // namespace Zorlo
