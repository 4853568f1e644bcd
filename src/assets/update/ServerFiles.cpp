/*
 * Turns what the resource server sends into checked values, or throws before the update machine
 * can use any of it. A version file is parsed as JSON and its two members are read as versions. A
 * manifest is inflated, held against the limits, parsed, and then checked for its version and for
 * repeated names. No state is kept between calls, and the update machine also runs the name check
 * alone on its stored manifest.
 */
#include "assets/update/ServerFiles.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "assets/ManifestLimits.h"
#include "assets/proto/PackageVersion.pb.h"
#include "engine/base/JsonText.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo::ServerFiles {

namespace {

VersionInfo VersionOf(const nlohmann::json& file, const char* member) {
    const auto found = file.find(member);
    if (found == file.end() || !found->is_string())
        throw std::invalid_argument(std::string("The version file has no text \"") + member + "\".");
    try {
        return VersionInfo(found->get_ref<const std::string&>());
    } catch (const std::invalid_argument&) {
        // Replaces the constructor's error by one that names the member and not its value.
        throw std::invalid_argument(std::string("The version file's \"") + member + "\" is no version.");
    }
}

template <class Rows, class Name>
void CheckTable(const Rows& rows, Name name, std::string_view kind) {
    XMap<std::string, bool> seen;
    for (const auto& row : rows) {
        // TryAdd refuses a name already seen, so for a, b, a the third row throws.
        if (!seen.TryAdd((row.*name)(), true))
            throw std::invalid_argument("The manifest lists the " + std::string(kind) + " '" + (row.*name)() +
                                        "' twice.");
    }
}

}  // namespace

VersionFile ReadVersionFile(std::string_view text) {
    // Text that does not parse becomes a JSON null and fails the object test below.
    const nlohmann::json file = JsonText::TryParse<nlohmann::json>(text).value_or(nullptr);
    if (!file.is_object())
        throw std::invalid_argument("The version file is no JSON object.");
    return {VersionOf(file, "version"), VersionOf(file, "forceInstallMaxVersion")};
}

std::shared_ptr<Config::CfgPackageVersion> ReadManifest(ByteSpan stream) {
    auto manifest = std::make_shared<Config::CfgPackageVersion>();
    const Bytes encoded = Zlib::Inflate(stream, Zlib::Format::Zlib, ManifestLimits::kMaxBytes);
    // Has to see the inflated bytes before ParseProto builds messages from them.
    ManifestLimits::Check(encoded);
    ParseProto(encoded, *manifest);
    try {
        (void)VersionInfo(manifest->ver());
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("The manifest's version is no version.");
    }
    CheckNames(*manifest);
    return manifest;
}

void CheckNames(const Config::CfgPackageVersion& manifest) {
    CheckTable(manifest.datafiletable(), &Config::CfgDataFile::dataname, "data file");
    CheckTable(manifest.bundletable(), &Config::CfgAssetBundle::bundlename, "bundle");
}

}  // namespace Zorlo::ServerFiles
