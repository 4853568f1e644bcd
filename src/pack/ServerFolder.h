/// The folder that a resource server offers a release from. For the platform P and the release V the client
/// reads P/version.txt, then V/P/server_versions.bytes, and fetches what changed from V/P/Assets/ (bundles)
/// and V/P/DataFile/ (data files).
#pragma once

#include <string>

namespace Zorlo::Pack {

struct ContentDescription;
class OutputFolder;
class Package;

/// Offers every file of the package, the second package's too, as release `version`, for the platform that
/// the client on this machine names.
void WriteServerFolder(const Package& package, const ContentDescription& description,
                       const std::string& version, OutputFolder& folder);

}  // namespace Zorlo::Pack
