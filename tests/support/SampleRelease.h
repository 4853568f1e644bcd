/// A newer release of the packed sample for the client's updater to find: zorlo-pack packs a copy of the
/// sample's sources with one change into a resource server's folder, and the installation is pointed at
/// that server.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Testing {

struct NewerRelease {
    /// Such as "1.00001.1.0.0.2025-01-02-00-00-00".
    std::string version;
    /// The source file that changes, relative to the sample's folder, such as "hotfix/Portal.lua".
    std::string file;
    /// Its one text `before`, replaced by `after`.
    std::string before;
    std::string after;
};

/// Packs the release into `packedFolder`/out and the resource server's folder `serverFolder`/res, whose
/// manifest tells the client to fetch the files from `url`. The build's own sources stay as they are.
void OfferNewerRelease(const NewerRelease& release, const std::string& serverFolder,
                       const std::string& packedFolder, const std::string& url);
/// The installation in `packagedFolder`, a copy of the packed sample, asks `url` for its updates.
void AskForUpdatesAt(const std::string& packagedFolder, const std::string& url);

}  // namespace Zorlo::Testing
