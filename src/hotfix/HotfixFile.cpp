#include "hotfix/HotfixFile.h"

#include <fmt/format.h>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "assets/proto/PackageVersion.pb.h"
#include "engine/base/Files.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/Digests.h"

namespace Zorlo::HotfixFile {

namespace {

/// The downloaded copy's path when the asset manager would answer with it.
std::optional<std::string> DownloadedPath(const std::string& fileName) {
    ABPath& paths = ABPath::instance();
    const std::optional<std::string> installed = DataFiles::InstalledPath(fileName);
    if (paths.inStream() || !installed)
        return std::nullopt;
    const std::optional<std::string> downloaded = DataFiles::PathIn(paths.dataPath(), fileName);
    return downloaded == installed ? downloaded : std::nullopt;
}

std::optional<Bytes> ReadPackaged(const std::string& fileName) {
    const std::optional<std::string> packaged = DataFiles::PathIn(ABPath::instance().streamPath(), fileName);
    return packaged ? DataFiles::Read(*packaged) : std::nullopt;
}

}  // namespace

bool MatchesManifest(const std::string& fileName, ByteSpan bytes) {
    const auto& manifest = ABMgr::instance().GetLocalVersionFile();
    if (!manifest)
        return false;
    for (const Config::CfgDataFile& row : manifest->datafiletable()) {
        if (row.dataname() == fileName)
            return row.length() >= 0 && static_cast<size_t>(row.length()) == bytes.size() &&
                   row.md5() == XUtils::md5Bytes(bytes);
    }
    return false;
}

void Load(const std::string& fileName, BytesCallback callback) {
    const bool isDownloaded = DownloadedPath(fileName).has_value();
    ABMgr::instance().LoadHotfixBytesAsync(
        fileName, [fileName, isDownloaded, callback](std::optional<Bytes> bytes) {
            if (bytes && isDownloaded && !MatchesManifest(fileName, *bytes)) {
                XLog::LogError(
                    fmt::format("The downloaded {} does not match the installed manifest; the packaged copy "
                                "runs instead.",
                                fileName));
                bytes = ReadPackaged(fileName);
            }
            if (callback)
                callback(std::move(bytes));
        });
}

}  // namespace Zorlo::HotfixFile
