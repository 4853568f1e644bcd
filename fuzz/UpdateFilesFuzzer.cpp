// Links: zorlo_update
//
// Reads the input as the update machine reads what the resource server sends: as the version file, and as
// the server's manifest, both compressed as the server sends it and as it stands. A manifest that reads has a
// version and lists no file twice, and the name check passes only names that stay in their folder.
#include <filesystem>
#include <set>
#include <string>

#include "Require.h"
#include "assets/FileNames.h"
#include "assets/proto/PackageVersion.pb.h"
#include "assets/update/ServerFiles.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo {
namespace {

void ReadVersionFile(std::string_view text) {
    try {
        ServerFiles::ReadVersionFile(text);
    } catch (const std::invalid_argument&) {
    }
}

std::shared_ptr<Config::CfgPackageVersion> ReadManifest(ByteSpan stream) {
    try {
        return ServerFiles::ReadManifest(stream);
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return nullptr;
}

/// Independently of the check: a passed name, joined to a folder, stays below it.
void CheckName(const std::string& name) {
    if (!StaysInsideFolder(name))
        return;
    const std::filesystem::path joined = (std::filesystem::path("folder") / name).lexically_normal();
    Require(!std::filesystem::path(name).is_absolute() && !joined.empty() && *joined.begin() == "folder",
            "a name that passes the check stays inside the folder");
}

/// Independently of the check: a table of a manifest that reads names each file once.
template <class Rows, class Name>
void ListsOnce(const Rows& rows, Name name) {
    std::set<std::string> names;
    for (const auto& row : rows)
        Require(names.insert((row.*name)()).second, "a manifest that reads lists no file twice");
}

void Fuzz(ByteSpan input) {
    ReadVersionFile(AsText(input));
    for (const auto& manifest : {ReadManifest(input), ReadManifest(Zlib::Deflate(input))}) {
        if (!manifest)
            continue;
        try {
            (void)VersionInfo(manifest->ver());
        } catch (const std::invalid_argument&) {
            Require(false, "a manifest that reads has a version");
        }
        ListsOnce(manifest->bundletable(), &Config::CfgAssetBundle::bundlename);
        ListsOnce(manifest->datafiletable(), &Config::CfgDataFile::dataname);
        for (const Config::CfgAssetBundle& row : manifest->bundletable()) {
            CheckName(row.bundlename());
            for (const std::string& dependency : row.depends())
                CheckName(dependency);
        }
        for (const Config::CfgDataFile& row : manifest->datafiletable())
            CheckName(row.dataname());
    }
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorlo::Fuzz({data, size});
    return 0;
}
