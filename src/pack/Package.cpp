/*
 * Each added file is written at once, either with what ships or aside, and gets a row in one
 * manifest that covers both kinds. Place picks the destination and refuses a repeated name;
 * dependencies are filled in later, on rows that already exist. CheckSecondPackage compares the
 * finished rows with the names set aside, and WriteManifest then saves a copy cut down to what
 * ships.
 */
#include "pack/Package.h"

#include <fmt/core.h>

#include "framework/core/facades/GameConst.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Digests.h"
#include "pack/ContentDescription.h"
#include "pack/OutputFolder.h"

namespace Zorlo::Pack {

namespace {

template <class Row>
void DescribeContent(Row& row, const std::string& name, ByteSpan content, bool ships) {
    // The length is stored as a signed 32-bit number: 2,147,483,647 bytes still fit, and one more
    // would turn negative.
    if (content.size() > INT32_MAX)
        throw std::length_error(name + ": too large for the manifest");
    row.set_length(static_cast<int32_t>(content.size()));
    row.set_md5(XUtils::md5Bytes(content));
    row.set_instream(ships);
}

// Moves the kept rows into a fresh list and swaps it in, so they keep their order and the dropped
// ones go with the old list.
template <class Rows, class Keep>
void KeepRows(Rows& rows, Keep keep) {
    Rows kept;
    for (auto& row : rows) {
        if (keep(row))
            kept.Add(std::move(row));
    }
    rows.Swap(&kept);
}

}  // namespace

Package::Package(OutputFolder& output, const ContentDescription& description)
    : m_output(output), m_secondPackage(description.secondPackage.begin(), description.secondPackage.end()) {
    m_manifest.set_ver(description.version);
    m_manifest.set_resurl(description.resourceUrl);
}

void Package::AddDataFile(const std::string& name, ByteSpan content) {
    // WriteManifest writes under this name without going through Place, whose check for repeated
    // names would therefore miss the clash.
    if (name == GameConst::LOCAL_ASSET_CFG)
        throw std::invalid_argument("\"" + name + "\" is the name of the manifest");
    // Placed before the row is added, so that a repeated name throws without leaving a second row.
    Place(name, content);
    Config::CfgDataFile& row = *m_manifest.add_datafiletable();
    row.set_dataname(name);
    DescribeContent(row, name, content, Ships(name));
}

std::string Package::AddBundle(const std::string& name, ByteSpan content,
                               const std::vector<std::string>& assets) {
    const std::string path = Place(name, content);
    Config::CfgAssetBundle& row = *m_manifest.add_bundletable();
    row.set_bundlename(name);
    DescribeContent(row, name, content, Ships(name));
    row.set_hashcode(row.md5());  // Equal content always packs to equal bytes.
    row.mutable_assets()->Assign(assets.begin(), assets.end());
    return path;
}

// Data files and bundles share one set of names, whether they ship or not: a data file "a" rules
// out a bundle "a".
std::string Package::Place(const std::string& name, ByteSpan content) {
    if (m_paths.contains(name))
        throw std::runtime_error("the package already has a file \"" + name + "\"");
    const std::string path = Ships(name) ? m_output.Write(name, content) : m_output.WriteAside(name, content);
    return m_paths[name] = path;
}

// Replaces the bundle's earlier list. The set hands over sorted, unique names, so the manifest
// does not depend on the order in which they were found.
void Package::SetDependencies(const std::string& bundle, const std::set<std::string>& dependencies) {
    for (Config::CfgAssetBundle& row : *m_manifest.mutable_bundletable()) {
        if (row.bundlename() == bundle)
            row.mutable_depends()->Assign(dependencies.begin(), dependencies.end());
    }
}

void Package::CheckSecondPackage() const {
    for (const std::string& name : m_secondPackage) {
        if (!m_paths.contains(name))
            throw std::invalid_argument(fmt::format("secondPackage: the package has no file \"{}\"", name));
    }
    // With "b" set aside, a shipped "a" that depends on "b" is refused, while "b" may depend on
    // "a".
    for (const Config::CfgAssetBundle& row : m_manifest.bundletable()) {
        for (const std::string& dependency : row.depends()) {
            if (Ships(row.bundlename()) && !Ships(dependency))
                throw std::invalid_argument(fmt::format("secondPackage: \"{}\" ships, but needs \"{}\"",
                                                        row.bundlename(), dependency));
        }
    }
}

void Package::WriteManifest() {
    // Only the copy loses rows: ServerManifest still has to hand out the full list afterwards.
    Config::CfgPackageVersion shipped = m_manifest;
    KeepRows(*shipped.mutable_bundletable(), [&](const auto& row) { return Ships(row.bundlename()); });
    KeepRows(*shipped.mutable_datafiletable(), [&](const auto& row) { return Ships(row.dataname()); });
    // FileCount answers 0 until this point. The manifest file itself is not counted.
    m_shippedCount = shipped.bundletable_size() + shipped.datafiletable_size();
    m_output.Write(std::string(GameConst::LOCAL_ASSET_CFG), SerializeProto(shipped));
}

}  // namespace Zorlo::Pack
