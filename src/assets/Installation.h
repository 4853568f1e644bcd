/// The manifests of this device, and the choice between the packaged and the downloaded installation.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "assets/VersionInfo.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

namespace Config {
class CfgAssetBundle;
class CfgPackageVersion;
}  // namespace Config

using BundleRows = std::vector<const Config::CfgAssetBundle*>;

struct Installation {
    /// Rows of the manifests below, good until those change.
    struct Bundles {
        /// Those of the manifest in use, as the server describes them where it knows them.
        BundleRows installed;
        /// Those that only the server lists.
        BundleRows missing;
    };

    /// Reads the manifests, sets ABPath's inStream and wipes downloads that the application has overtaken.
    /// `bundles` stays empty when there is no manifest to go by.
    Task Read(std::optional<Bundles>& bundles);

    VersionInfo packageVersion{"0.00000.0.0.1111.1970-01-01-00-00-00"};
    /// The manifest in use.
    std::shared_ptr<Config::CfgPackageVersion> localVersionFile;
    /// The server's manifest, as the last version check stored it.
    std::shared_ptr<Config::CfgPackageVersion> serverVersionFile;
};

}  // namespace Zorlo
