#include "pack/Package.h"

#include "framework/core/facades/GameConst.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Digests.h"
#include "pack/ContentDescription.h"
#include "pack/OutputFolder.h"

namespace Zorlo::Pack {

namespace {

template <class Row>
void DescribeContent(Row& row, const std::string& name, ByteSpan content) {
    if (content.size() > INT32_MAX)
        throw std::length_error(name + ": too large for the manifest");
    row.set_length(static_cast<int32_t>(content.size()));
    row.set_md5(XUtils::md5Bytes(content));
    row.set_instream(true);
}

}  // namespace

Package::Package(OutputFolder& output, const ContentDescription& description) : m_output(output) {
    m_manifest.set_ver(description.version);
    m_manifest.set_resurl(description.resourceUrl);
}

void Package::AddDataFile(const std::string& name, ByteSpan content) {
    if (name == GameConst::LOCAL_ASSET_CFG)
        throw std::invalid_argument("\"" + name + "\" is the name of the manifest");
    Config::CfgDataFile& row = *m_manifest.add_datafiletable();
    row.set_dataname(name);
    DescribeContent(row, name, content);
    m_output.Write(name, content);
}

std::string Package::AddBundle(const std::string& name, ByteSpan content,
                               const std::vector<std::string>& assets) {
    Config::CfgAssetBundle& row = *m_manifest.add_bundletable();
    row.set_bundlename(name);
    DescribeContent(row, name, content);
    row.set_hashcode(row.md5());  // Equal content always packs to equal bytes.
    row.mutable_assets()->Assign(assets.begin(), assets.end());
    return m_output.Write(name, content);
}

void Package::SetDependencies(const std::string& bundle, const std::set<std::string>& dependencies) {
    for (Config::CfgAssetBundle& row : *m_manifest.mutable_bundletable()) {
        if (row.bundlename() == bundle)
            row.mutable_depends()->Assign(dependencies.begin(), dependencies.end());
    }
}

void Package::WriteManifest() {
    m_output.Write(std::string(GameConst::LOCAL_ASSET_CFG), SerializeProto(m_manifest));
}

}  // namespace Zorlo::Pack
