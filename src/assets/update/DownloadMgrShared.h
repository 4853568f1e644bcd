/// What DownloadMgr shares with its worker thread and the transfer threads: the pending list, the transfer
/// contexts and the records of the installation. Only DownloadMgr's own files include this.
///
/// Locks, never two at once: the pending list's, the contexts', and the record lock, which guards the four
/// maps, the new bundles, the installed manifest with its writing to disk, and the run's outcome.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "assets/proto/PackageVersion.pb.h"
#include "assets/update/AutoResetEvent.h"
#include "assets/update/DownloadMgr.h"
#include "assets/update/XDownload.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

/// A row of a manifest, kept alive with its manifest.
using DataRow = std::shared_ptr<Config::CfgDataFile>;
using BundleRow = std::shared_ptr<Config::CfgAssetBundle>;
using DataMap = XMap<std::string, DataRow>;
using BundleMap = XMap<std::string, BundleRow>;

/// One file to fetch: a copy of what its server row says, so that no thread reads the row while it changes.
/// Names are unique within a table, so kind and name tell a file.
struct DownloadMgr::PendingFile {
    static constexpr std::string_view kAssets = "Assets";
    static constexpr std::string_view kDataFile = "DataFile";

    bool isBundle = false;
    std::string name;
    int64_t length = 0;
    std::string md5;
    /// Where it is fetched from and saved to, set on the main thread when its download begins.
    std::string address;
    std::string savePath;

    /// The server's folder of the file's kind.
    std::string_view assetType() const { return isBundle ? kAssets : kDataFile; }
    bool Is(const PendingFile& other) const { return isBundle == other.isBundle && name == other.name; }
};

/// What the worker and the transfers read, copied on the main thread before they start.
struct WorkerSettings {
    std::string manifestPath;
    XDownload::Settings download;
    int32_t maxConcurrentNum = 0;
};

struct DownloadMgr::Shared : std::enable_shared_from_this<Shared> {
    /// Ends the worker's run: the transfers are stopped, the lists emptied and the worker woken, and no
    /// transfer starts until Reopen.
    void Close();
    void Reopen();
    void WaitForWorker();
    bool IsWorkerRunning();

    /// Any thread: the body of the first download's worker.
    void HotfixThreadProc(const WorkerSettings& settings, uint64_t run);
    /// A free context, or a new one while there are fewer than the most; none when the run has been ended
    /// meanwhile. Waits while all are busy.
    std::shared_ptr<XDownload> TakeContext(const WorkerSettings& settings);
    void RemovePending(const PendingFile& file);

    /// The completion of one file's transfer, on the transfer's thread. A run that a logout has ended is
    /// left alone.
    XDownload::CompleteCallback Completion(uint64_t run, PendingFile file, std::string manifestPath);
    /// A refused file counts as a failed one.
    void FailFile(uint64_t run);
    /// Records a verified file in the server's and the installed rows, and writes the installed manifest; a
    /// manifest that cannot be written fails the run. Under the record lock.
    void OnFileDownloaded(const std::string& fileName, std::string_view assetType,
                          const std::string& manifestPath);
    /// Under the record lock. False, and a line in the log, when the file cannot be written.
    bool WriteLocalManifest(const std::string& manifestPath) const;

    std::mutex pendingLock;  ///< Guards the pending list.
    /// The item at index 0 is the one being started.
    std::vector<PendingFile> m_needDownFiles;

    std::mutex contextsLock;  ///< Guards the contexts and isClosed.
    std::vector<std::shared_ptr<XDownload>> m_downloadContexts;
    bool isClosed = false;

    /// Wakes the worker: a context has become free, or the run has ended.
    AutoResetEvent m_doneEvent;

    std::mutex workerLock;  ///< Guards isWorkerRunning.
    std::condition_variable workerEnded;
    bool isWorkerRunning = false;

    std::mutex recordLock;  ///< Guards all that follows.
    std::optional<DataMap> m_localDataFileDic;
    std::optional<DataMap> m_serverDataFileDic;
    std::optional<BundleMap> m_localAssetDic;
    std::optional<BundleMap> m_serverAssetDic;
    /// Server rows of bundles downloaded for the first time, awaiting registration.
    std::optional<std::vector<BundleRow>> m_newAssetBundles;
    /// The installed manifest in use, edited in place.
    std::shared_ptr<Config::CfgPackageVersion> localManifest;
    /// Counts the runs of downloads; a completion of an earlier one changes nothing.
    uint64_t run = 0;
    /// Megabytes of the files completed in the current run. Written under the lock, read without.
    std::atomic<float> m_totalReceived = 0;
    /// A downloaded file has replaced one that was on the device since the game last read its files anew: a
    /// later run that replaces nothing itself still has to reload the game.
    bool hasReplacedAFile = false;
    std::atomic<bool> m_isDownLoadSucc = true;
};

/// Main thread: where the installed manifest is written.
std::string LocalManifestPath();

inline float Megabytes(int64_t bytes) {
    return static_cast<float>(bytes) / static_cast<float>(DownloadMgr::kMegabyte);
}

/// A row of `manifest`, which it keeps alive.
template <class Row>
std::shared_ptr<Row> RowOf(const std::shared_ptr<Config::CfgPackageVersion>& manifest, Row& row) {
    return std::shared_ptr<Row>(manifest, &row);
}

}  // namespace Zorlo
