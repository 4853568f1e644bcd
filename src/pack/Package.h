/// The packaged files and the manifest that lists them. The files of the second package are packed too, but
/// lie aside: the application ships without them, and a resource server offers them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/proto/PackageVersion.pb.h"
#include "engine/base/Bytes.h"

namespace Zorlo::Pack {

struct ContentDescription;
class OutputFolder;

class Package {
public:
    Package(OutputFolder& output, const ContentDescription& description);

    void AddDataFile(const std::string& name, ByteSpan content);
    /// Answers the path at which the bundle can be opened.
    std::string AddBundle(const std::string& name, ByteSpan content, const std::vector<std::string>& assets);
    void SetDependencies(const std::string& bundle, const std::set<std::string>& dependencies);

    /// Throws std::invalid_argument unless each file of the second package was packed, and no bundle that
    /// ships needs one of them.
    void CheckSecondPackage() const;
    /// Lists what ships: every file but the second package's.
    void WriteManifest();
    int FileCount() const { return m_shippedCount; }

    /// Every file, as a resource server lists it: those that ship are marked as packaged, so that the client
    /// fetches a changed one in its start-up update; the others wait for the second package.
    const Config::CfgPackageVersion& ServerManifest() const { return m_manifest; }
    /// Where a file of either package lies until the output is committed.
    const std::string& PathOf(const std::string& name) const { return m_paths.at(name); }

private:
    bool Ships(const std::string& name) const { return !m_secondPackage.contains(name); }
    /// Answers where the file lies.
    std::string Place(const std::string& name, ByteSpan content);

    OutputFolder& m_output;
    std::set<std::string> m_secondPackage;
    Config::CfgPackageVersion m_manifest;
    std::map<std::string, std::string> m_paths;
    int m_shippedCount = 0;
};

}  // namespace Zorlo::Pack
