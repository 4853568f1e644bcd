#include "pack/ServerFolder.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "assets/ABPath.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "pack/ContentDescription.h"
#include "pack/OutputFolder.h"
#include "pack/Package.h"

namespace Zorlo::Pack {

namespace {

/// The client's start-up update reads the release and the oldest installation that may still update
/// itself; an older one has to be installed anew. An installation of these very sources never has to be.
std::string VersionFile(const std::string& version, const ContentDescription& description) {
    const nlohmann::ordered_json text = {{"version", version},
                                         {"forceInstallMaxVersion", description.version}};
    return text.dump(4) + "\n";
}

}  // namespace

void WriteServerFolder(const Package& package, const ContentDescription& description,
                       const std::string& version, OutputFolder& folder) {
    const std::string platform = ABPath::PlatformNameOf(Engine::Device().platform);
    folder.Write(fmt::format("{}/{}", platform, GameConst::CHECK_VERSION_NAME),
                 AsBytes(VersionFile(version, description)));

    Config::CfgPackageVersion manifest = package.ServerManifest();
    manifest.set_ver(version);
    const std::string release = fmt::format("{}/{}", version, platform);
    folder.Write(fmt::format("{}/{}", release, GameConst::SERVER_ASSET_CFG),
                 Zlib::Deflate(SerializeProto(manifest)));

    const auto offer = [&](std::string_view kind, const std::string& name) {
        folder.Write(fmt::format("{}/{}/{}", release, kind, name), Files::Read(package.PathOf(name)));
    };
    for (const Config::CfgAssetBundle& row : manifest.bundletable())
        offer(GameConst::ASSETS_NAME, row.bundlename());
    for (const Config::CfgDataFile& row : manifest.datafiletable())
        offer(GameConst::DATA_NAME, row.dataname());
}

}  // namespace Zorlo::Pack
