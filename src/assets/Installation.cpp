/*
 * Reads the manifests from the disk, settles which installation is in use and joins its bundle
 * rows with the server's. Read runs ReadLocalBuild or ReadNewerInstallation as a nested task;
 * these report through the succeeded flag and leave the chosen manifest in the Installation. They
 * also set ABPath's inStream, which Read consults afterwards to decide whether the server's
 * manifest is wanted. The rows handed out are bare pointers into manifests that the Installation's
 * shared pointers keep alive.
 */
#include "assets/Installation.h"

#include <filesystem>

#include "assets/ABPath.h"
#include "assets/ManifestLimits.h"
#include "assets/loading/DataFiles.h"
#include "assets/proto/PackageVersion.pb.h"
#include "engine/base/Files.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInDevice.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Paths.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo {

namespace {

namespace fs = std::filesystem;
using Manifest = Config::CfgPackageVersion;

/// One manifest on its way from the disk.
struct ManifestFile {
    enum class Encoding { Plain, Zlib };

    ManifestFile(std::string_view folder, std::string_view name) : path(ColdUtils::MergePath(folder, name)) {}

    /// Leaves no manifest, and a line in the log, when the file cannot be read or is damaged.
    Task Read(Encoding encoding = Encoding::Plain) {
        // The callback writes through this, so the ManifestFile has to outlive the task. Callers
        // keep it as a local of their own coroutine while they wait.
        return DataFiles::ReadAsync(path, [this, encoding](std::optional<Bytes> bytes) {
            wasRead = bytes.has_value();
            if (wasRead)
                Parse(*bytes, encoding);
        });
    }

    void Parse(const Bytes& bytes, Encoding encoding) try {
        auto parsed = std::make_shared<Manifest>();
        Bytes inflated;
        // The limit is passed on here too, because the check below sees the bytes only after they
        // have been inflated.
        if (encoding == Encoding::Zlib)
            inflated = Zlib::Inflate(bytes, Zlib::Format::Zlib, ManifestLimits::kMaxBytes);
        const ByteSpan encoded = encoding == Encoding::Zlib ? ByteSpan(inflated) : ByteSpan(bytes);
        // Before the parse, which would take many times the bytes.
        ManifestLimits::Check(encoded);
        ParseProto(encoded, *parsed);
        version = VersionInfo(parsed->ver());
        // Assigned last, so a throw from the inflation, the limits, the parse or the version text
        // leaves it null, and callers need to test nothing else.
        manifest = std::move(parsed);
    } catch (const std::exception& error) {
        XLog::LogError(path + ": " + error.what());
    }

    std::string path;
    // True with a null manifest means that the bytes arrived but were damaged; false means that
    // there were no bytes.
    bool wasRead = false;
    std::shared_ptr<Manifest> manifest;
    VersionInfo version;
};

// The manifest goes last, so that a wipe that is cut short is taken up again at the next start.
void WipeDownloads(const fs::path& folder) try {
    // The listing is completed before the first removal, since a directory iterator promises
    // nothing about entries that vanish while it runs.
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(folder), {});
    for (const fs::directory_entry& entry : entries) {
        const fs::path name = entry.path().filename();
        if (!entry.is_directory() && name != XLogInDevice::kDebugFileName &&
            name != GameConst::LOCAL_ASSET_CFG)
            fs::remove(entry);
    }
    fs::remove(folder / GameConst::LOCAL_ASSET_CFG);
} catch (const fs::filesystem_error& error) {
    // A removal that throws skips the manifest's own removal as well, so the next start makes the
    // same comparison and tries again.
    XLog::LogError(error);
}

// Needs both manifests. Packaged 1.00003.0 has overtaken downloaded 1.00002.9; with equal
// versions, only a different resource address counts.
bool HasOvertaken(const ManifestFile& packaged, const ManifestFile& downloaded) {
    return packaged.version.IsNewerThan(downloaded.version) ||
           packaged.manifest->resurl() != downloaded.manifest->resurl();
}

/// Where both list a bundle, the server's row is taken and learns where the file is.
Installation::Bundles Merge(const Manifest& local, Manifest* server) {
    // With A and B local and B and C from the server, installed becomes the local A and the
    // server's B, and missing becomes C. Without a server manifest the map stays empty, so the
    // local rows are all installed and none is missing. Matched rows leave the map, so a name
    // listed twice locally gets the server's row only the first time.
    XMap<std::string, Config::CfgAssetBundle*> serverRows;
    if (server) {
        for (Config::CfgAssetBundle& row : *server->mutable_bundletable())
            serverRows.Set(row.bundlename(), &row);
    }

    Installation::Bundles bundles;
    for (const Config::CfgAssetBundle& localRow : local.bundletable()) {
        bundles.installed.push_back(&localRow);
        if (auto* const* serverRow = serverRows.Find(localRow.bundlename())) {
            (*serverRow)->set_instream(localRow.instream());
            (*serverRow)->set_indata(localRow.indata());
            bundles.installed.back() = *serverRow;
            serverRows.Remove(localRow.bundlename());
        }
    }
    for (const auto& [name, row] : serverRows)
        bundles.missing.push_back(row);
    return bundles;
}

Task ReadLocalBuild(Installation& installation, bool& succeeded) {
    ABPath::instance().SetInStream(false);
    ManifestFile built(ABPath::instance().buildPlatformPath(), GameConst::SERVER_ASSET_CFG);
    co_yield built.Read(ManifestFile::Encoding::Zlib);
    succeeded = built.manifest != nullptr;
    if (succeeded)
        installation.localVersionFile = built.manifest;
}

Task ReadNewerInstallation(Installation& installation, bool& succeeded) {
    ABPath& paths = ABPath::instance();
    // The packaged installation is assumed until a newer downloaded manifest has been read, so
    // each early return leaves this set.
    paths.SetInStream(true);
    ManifestFile packaged(paths.streamPath(), GameConst::LOCAL_ASSET_CFG);
    co_yield packaged.Read();
    if (!packaged.manifest)
        co_return;
    installation.localVersionFile = packaged.manifest;
    installation.packageVersion = packaged.version;

    ManifestFile downloaded(paths.dataPath(), GameConst::LOCAL_ASSET_CFG);
    if (Files::Exists(downloaded.path)) {
        co_yield downloaded.Read();
        // A downloaded manifest that exists but cannot be read ends the whole read without
        // success. A damaged one passes this point, and the packaged manifest is then used with
        // the downloads left alone.
        if (!downloaded.wasRead)
            co_return;
    }
    succeeded = true;
    if (!downloaded.manifest)
        co_return;

    if (downloaded.version.IsNewerThan(packaged.version)) {
        installation.localVersionFile = downloaded.manifest;
        paths.SetInStream(false);
    } else if (HasOvertaken(packaged, downloaded)) {
        WipeDownloads(paths.dataPath());
    }
}

}  // namespace

Task Installation::Read(std::optional<Bundles>& bundles) {
    ABPath& paths = ABPath::instance();
    bool succeeded = false;
    if (paths.readsBuiltBundles())
        co_yield ReadLocalBuild(*this, succeeded);
    else
        co_yield ReadNewerInstallation(*this, succeeded);
    if (!succeeded)
        co_return;

    ManifestFile server(paths.dataPath(), GameConst::SERVER_ASSET_CFG);
    // Looked at only when the downloaded installation is in use. Otherwise Merge gets null and
    // reports nothing missing.
    if (!paths.inEditor() && !paths.inStream() && Files::Exists(server.path))
        co_yield server.Read();
    if (server.manifest)
        serverVersionFile = server.manifest;
    bundles = Merge(*localVersionFile, server.manifest.get());
}

}  // namespace Zorlo
