/// The packaged files and the manifest that lists them.
#pragma once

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

    void WriteManifest();
    int FileCount() const { return m_manifest.bundletable_size() + m_manifest.datafiletable_size(); }

private:
    OutputFolder& m_output;
    Config::CfgPackageVersion m_manifest;
};

}  // namespace Zorlo::Pack
