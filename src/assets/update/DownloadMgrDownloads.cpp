// The update machine's downloads: the first one through the worker thread, the second package one file
// after another, and the recording of each verified file.
#include <algorithm>

#include "assets/ABPath.h"
#include "assets/FileNames.h"
#include "assets/update/DownloadMgrShared.h"
#include "assets/update/TransferThreads.h"
#include "engine/base/Files.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Paths.h"

namespace Zorlo {

namespace {

/// Main thread.
WorkerSettings CurrentSettings(int32_t maxConcurrentNum) {
    WorkerSettings settings;
    settings.manifestPath = LocalManifestPath();
    settings.download = XDownload::Settings::Current();
    settings.maxConcurrentNum = maxConcurrentNum;
    return settings;
}

/// The names come from the server's manifest: one that would leave the data folder is not fetched.
bool IsSafeName(const std::string& name) {
    if (StaysInsideFolder(name))
        return true;
    XLog::LogError("Refused the file name '" + name + "' of the server's manifest");
    return false;
}

}  // namespace

std::optional<uint64_t> DownloadMgr::BeginFirstDownload() {
    // The run starts before the test, so progress and success are set afresh even when there is
    // nothing to fetch. The test for m_serverVersion also covers AddressPending, which
    // dereferences it unchecked.
    const uint64_t run = BeginRun();
    if (m_hotfixFinished || !HasPending() || !m_serverVersion) {
        DoneState(XDownloadState::DownloadAllHotfixFiles);
        return std::nullopt;
    }
    // Comes before the first transfer, because each completed file writes the whole installed
    // manifest, and these emptied lists go to disk with it.
    ClearInstalledRowLists();
    AddressPending();
    return run;
}

// B / V / P / "Assets" or "DataFile" / name, saved as the data path / name.
void DownloadMgr::AddressPending() {
    const ABPath& paths = ABPath::instance();
    const std::string release = ColdUtils::MergeUrl(GameConst::Current().ResUrl, m_serverVersion->ToString(),
                                                    paths.runtimePlatformName());
    const std::scoped_lock lock(m_shared->pendingLock);
    for (PendingFile& file : m_shared->m_needDownFiles) {
        file.address = ColdUtils::MergeUrl(release, file.assetType(), file.name);
        file.savePath = ColdUtils::MergePath(paths.dataPath(), file.name);
    }
}

Task DownloadMgr::DownloadAllHotfixFiles_New() {
    const std::optional<uint64_t> run = BeginFirstDownload();
    if (!run)
        co_return;
    {
        // Set before the thread starts: otherwise the loop below could look before the worker has
        // begun, find no worker running and end the download at once.
        const std::scoped_lock lock(m_shared->workerLock);
        m_shared->isWorkerRunning = true;
    }
    // Both callables hold the shared state by shared_ptr and not the manager, so the worker can
    // outlast the manager. Settings and run number are copies for the same reason.
    TransferThreads::Instance().Start(
        [shared = m_shared, settings = CurrentSettings(m_maxConcurrentNum), run = *run] {
            // A std::exception stops here, so the flag below is still cleared. If it were left
            // set, the main thread's loop would go on waiting for a worker that has ended.
            try {
                shared->HotfixThreadProc(settings, run);
            } catch (const std::exception& error) {
                XLog::LogError(error);
            }
            {
                const std::scoped_lock lock(shared->workerLock);
                shared->isWorkerRunning = false;
            }
            shared->workerEnded.notify_all();
        },
        [shared = m_shared] { shared->Close(); });

    // Looks once a frame instead of blocking, so the game keeps running. The worker returns after
    // its last transfer has ended, so the outcome that EndFirstDownload reads is final.
    while (m_shared->IsWorkerRunning()) {
        if (OnProgressChanged)
            OnProgressChanged(Progress(ReceivingBytes()));
        co_yield Wait::NextFrame();
    }
    co_yield EndFirstDownload();
}

int64_t DownloadMgr::ReceivingBytes() const {
    int64_t receiving = 0;
    const std::scoped_lock lock(m_shared->contextsLock);
    for (const std::shared_ptr<XDownload>& context : m_shared->m_downloadContexts) {
        // An idle context is left out because its completed file is already in m_totalReceived.
        if (context->IsWorking())
            receiving += context->GetReceivedBytes();
    }
    return receiving;
}

// A server may send more than its manifest lists before the size check refuses the file, and a completed file
// counts twice for a moment, until its context is free: what is shown never passes the download's size.
float DownloadMgr::Progress(int64_t receiving) const {
    // With a download of 10 MB, 8 MB completed and 3145728 bytes in flight, 8 + 3 gives 11 and 10
    // is shown.
    return std::min(m_shared->m_totalReceived + Megabytes(receiving), m_hotfixFileSize);
}

Task DownloadMgr::EndFirstDownload() {
    using enum XDownloadState;
    if (m_shared->m_isDownLoadSucc) {
        Raise(ColdEventId::DownloadComplete);
        DoneState(DownloadAllHotfixFiles);
        co_return;
    }
    // The coroutine stays here until the player has answered. Accept passes None (0), so the
    // machine goes on to ReadLocalVersionFile (1) and the whole check runs again; another answer
    // moves on just as a success does.
    co_yield AskPlayer(ColdEventId::DownloadFail);
    // Again from the installed manifest, which lists what has come so far.
    DoneState(m_hotfixButtonState == ButtonState::Accept ? None : DownloadAllHotfixFiles);
}

Task DownloadMgr::DownloadAllHotfixFiles() {
    const std::optional<uint64_t> run = BeginFirstDownload();
    if (!run)
        co_return;
    const std::shared_ptr<XDownload> context = FirstContext();
    context->SetLimitSpeed(-1);
    // New bundles are not registered file by file here, since the first download leaves that to a
    // later state; progress is reported to the update window.
    co_yield DownloadInTurn(context, *run, false, true);
    co_yield EndFirstDownload();
}

Task DownloadMgr::DownloadSecondPackage() {
    // Raised before the test below, so listeners hear it even when there is no second package to
    // fetch.
    Raise(ColdEventId::NoNeedToDownload);
    const uint64_t run = BeginRun();
    if (!m_downloadSecondPackage || !HasPending() || !m_serverVersion) {
        DoneState(XDownloadState::DownloadSecondPackage);
        co_return;
    }
    ClearInstalledRowLists();
    AddressPending();
    const std::shared_ptr<XDownload> context = FirstContext();
    // The reverse of the first download's flags: each new bundle is registered as soon as its file
    // has ended, and no progress is reported.
    co_yield DownloadInTurn(context, run, true, false);
    {
        // Erased by value and not by position: a logout may have emptied the list during the
        // download, and then nothing is removed. The local pointer keeps the context alive until
        // the coroutine ends.
        const std::scoped_lock lock(m_shared->contextsLock);
        std::erase(m_shared->m_downloadContexts, context);
    }
    DoneState(XDownloadState::DownloadSecondPackage);
}

std::shared_ptr<XDownload> DownloadMgr::FirstContext() {
    const std::scoped_lock lock(m_shared->contextsLock);
    std::vector<std::shared_ptr<XDownload>>& contexts = m_shared->m_downloadContexts;
    if (contexts.empty())
        contexts.push_back(std::make_shared<XDownload>());
    return contexts.front();
}

// A failed file only counts; the next one follows.
Task DownloadMgr::DownloadInTurn(std::shared_ptr<XDownload> context, uint64_t run, bool registersNewBundles,
                                 bool reportsProgress) {
    const std::string manifestPath = LocalManifestPath();
    for (;;) {
        PendingFile file;
        {
            // The lock covers just the look and the copy. It must be released before the co_yield
            // below, or other users of the list would be blocked for the whole transfer.
            const std::scoped_lock lock(m_shared->pendingLock);
            if (m_shared->m_needDownFiles.empty())
                break;
            file = m_shared->m_needDownFiles.front();
        }
        if (IsSafeName(file.name)) {
            XDownload::ProgressCallback progress;
            if (reportsProgress) {
                progress = [this](float bytes) {
                    if (OnProgressChanged)
                        OnProgressChanged(Progress(static_cast<int64_t>(bytes)));
                };
            }
            co_yield context->BeginDownload(file.address, file.savePath, file.length, file.md5,
                                            m_shared->Completion(run, file, manifestPath),
                                            std::move(progress), kMaxTryRequest);
        } else {
            // A refused name starts no transfer but fails the run, and its row is still removed
            // below; left in place, it would be picked again without end.
            m_shared->FailFile(run);
        }
        // Looked up by kind and name, because the list may have been reordered or emptied while
        // the transfer ran, so the file need not be at the front any more.
        m_shared->RemovePending(file);
        if (registersNewBundles)
            RegisterNewBundles();
    }
}

void DownloadMgr::ClearInstalledRowLists() {
    // Completions on the transfer threads change the same rows and serialize the same manifest
    // under this lock.
    const std::scoped_lock lock(m_shared->recordLock);
    const auto& local = m_shared->localManifest;
    const auto& server = m_shared->m_serverAssetDic;
    if (!local || !server)
        return;
    for (Config::CfgAssetBundle& row : *local->mutable_bundletable()) {
        if (server->ContainsKey(row.bundlename())) {
            row.clear_depends();
            row.clear_assets();
        }
    }
}

void DownloadMgr::Shared::HotfixThreadProc(const WorkerSettings& settings, uint64_t run) {
    // Drops a signal left over from an earlier run. Both waits look at their condition again after
    // waking, so a stale signal would cost no more than an extra look.
    m_doneEvent.Reset();
    std::unique_lock pending(pendingLock);
    while (!m_needDownFiles.empty()) {
        // A copy, because the lock is released next and a reference into the vector could then
        // dangle.
        const PendingFile file = m_needDownFiles.front();
        pending.unlock();
        if (IsSafeName(file.name)) {
            const std::shared_ptr<XDownload> context = TakeContext(settings);
            if (!context) {
                // The unlock after the loop needs the lock to be held on every way out; unlocking
                // a unique_lock that does not own its mutex throws.
                pending.lock();
                break;  // The run has ended: the row is given up.
            }
            context->BeginDownload_NoLimit(file.address, file.savePath, file.length, file.md5,
                                           Completion(run, file, settings.manifestPath), kMaxTryRequest,
                                           [self = shared_from_this()] { self->m_doneEvent.Set(); });
        } else {
            FailFile(run);
        }
        pending.lock();
        // Whether or not its transfer has finished.
        const auto started =
            std::ranges::find_if(m_needDownFiles, [&](const auto& each) { return each.Is(file); });
        if (started != m_needDownFiles.end())
            m_needDownFiles.erase(started);
    }
    // Released before the contexts' lock is taken, as two locks are never held at once. An empty
    // list means that every file was started or given up, not that the transfers have ended, hence
    // the second loop.
    pending.unlock();

    std::unique_lock contexts(contextsLock);
    while (
        std::ranges::any_of(m_downloadContexts, [](const auto& context) { return context->IsWorking(); })) {
        // Released while waiting, so that the main thread can still read the received bytes. Two
        // transfers that end close together may leave a single signal, so each wake looks at all
        // contexts again.
        contexts.unlock();
        m_doneEvent.Wait();
        contexts.lock();
    }
}

std::shared_ptr<XDownload> DownloadMgr::Shared::TakeContext(const WorkerSettings& settings) {
    for (;;) {
        {
            // The row being started stays in the list until the worker has started it, so an empty
            // list here means that the run was ended meanwhile.
            const std::scoped_lock lock(pendingLock);
            if (m_needDownFiles.empty())
                return nullptr;
        }
        {
            const std::scoped_lock lock(contextsLock);
            if (isClosed)
                return nullptr;
            // A free context is reused before a new one is made. With a limit of 4 and three busy
            // contexts, 3 < 4 adds a fourth; with four busy, the worker waits.
            const auto free = std::ranges::find_if(m_downloadContexts,
                                                   [](const auto& context) { return !context->IsWorking(); });
            if (free != m_downloadContexts.end())
                return *free;
            if (std::ssize(m_downloadContexts) < settings.maxConcurrentNum)
                return m_downloadContexts.emplace_back(std::make_shared<XDownload>(settings.download));
        }
        // A context that becomes free after the look signals after it is free, so this wakes.
        m_doneEvent.Wait();
    }
}

void DownloadMgr::Shared::RemovePending(const PendingFile& file) {
    const std::scoped_lock lock(pendingLock);
    const auto found = std::ranges::find_if(m_needDownFiles, [&](const auto& each) { return each.Is(file); });
    if (found != m_needDownFiles.end())
        m_needDownFiles.erase(found);
}

XDownload::CompleteCallback DownloadMgr::Shared::Completion(uint64_t run, PendingFile file,
                                                            std::string manifestPath) {
    return [self = shared_from_this(), run, file = std::move(file),
            manifestPath = std::move(manifestPath)](bool success) {
        // Held through the check, the record and the write to disk, so completions are recorded
        // one at a time and the run number cannot change halfway.
        const std::scoped_lock lock(self->recordLock);
        if (self->run != run)
            return;
        if (!success) {
            self->m_isDownLoadSucc = false;
            return;
        }
        self->OnFileDownloaded(file.name, file.assetType(), manifestPath);
        // Adds the length that the manifest lists. The read and the store are two steps, but
        // writers hold the lock, so no addition is lost; the atomic serves the reader that takes
        // no lock.
        self->m_totalReceived = self->m_totalReceived + Megabytes(file.length);
    };
}

void DownloadMgr::Shared::FailFile(uint64_t run) {
    const std::scoped_lock lock(recordLock);
    if (this->run == run)
        m_isDownLoadSucc = false;
}

namespace {

/// Marks the server's row as downloaded, and makes the installed row say the same; a file new to the device
/// gets a row. Answers whether it was new; none when the server does not list the file. `replaced` is set
/// when the file took the place of one on the device.
template <class Row, class Copy>
std::optional<bool> Record(std::optional<XMap<std::string, std::shared_ptr<Row>>>& serverRows,
                           std::optional<XMap<std::string, std::shared_ptr<Row>>>& localRows,
                           const std::shared_ptr<Config::CfgPackageVersion>& manifest,
                           Row* (*addRow)(Config::CfgPackageVersion&), const std::string& fileName,
                           bool& replaced, Copy copy) {
    const std::shared_ptr<Row>* server = serverRows ? serverRows->Find(fileName) : nullptr;
    if (!server)
        return std::nullopt;
    (*server)->set_instream(false);
    (*server)->set_indata(true);
    // Without an installed manifest just the server's row is marked, and the file does not count
    // as new.
    if (!localRows || !manifest)
        return false;
    std::shared_ptr<Row>* local = localRows->Find(fileName);
    const bool isNew = !local;
    // Must be tested before the flags are set below. A row with both flags false is listed but its
    // file is not on the device, so the download is neither new nor a replacement.
    if (!isNew && ((*local)->instream() || (*local)->indata()))
        replaced = true;
    // The row is made inside the manifest and the map points to that same row, so serializing the
    // manifest includes it.
    if (isNew)
        local = &localRows->Add(fileName, RowOf(manifest, *addRow(*manifest)));
    (*local)->set_instream(false);
    (*local)->set_indata(true);
    copy(**server, **local);
    return isNew;
}

}  // namespace

void DownloadMgr::Shared::OnFileDownloaded(const std::string& fileName, std::string_view assetType,
                                           const std::string& manifestPath) {
    if (assetType == PendingFile::kAssets) {
        const std::optional<bool> isNew = Record<Config::CfgAssetBundle>(
            m_serverAssetDic, m_localAssetDic, localManifest,
            [](Config::CfgPackageVersion& manifest) { return manifest.add_bundletable(); }, fileName,
            hasReplacedAFile,
            [&fileName](const Config::CfgAssetBundle& server, Config::CfgAssetBundle& local) {
                local.set_bundlename(fileName);
                local.set_length(server.length());
                local.set_hashcode(server.hashcode());
                local.set_md5(server.md5());
            });
        // False for an installed row and also for no value, when the server does not list the
        // file. When true, the Find below must succeed, since Record has just found the same row.
        if (isNew == true) {
            if (!m_newAssetBundles)
                m_newAssetBundles.emplace();
            // The server's row is queued because the installed one receives just name, length,
            // hash code and md5, and lacks the dependency and asset lists.
            m_newAssetBundles->push_back(*m_serverAssetDic->Find(fileName));
        }
    } else {
        Record<Config::CfgDataFile>(
            m_serverDataFileDic, m_localDataFileDic, localManifest,
            [](Config::CfgPackageVersion& manifest) { return manifest.add_datafiletable(); }, fileName,
            hasReplacedAFile,
            [&fileName](const Config::CfgDataFile& server, Config::CfgDataFile& local) {
                local.set_dataname(fileName);
                local.set_length(server.length());
                local.set_md5(server.md5());
            });
    }
    // Every file downloaded so far is listed, under the old version until the update ends. A file that the
    // manifest on disk does not list is not installed for the next start: the download has failed.
    if (!WriteLocalManifest(manifestPath))
        m_isDownLoadSucc = false;
}

bool DownloadMgr::Shared::WriteLocalManifest(const std::string& manifestPath) const {
    // With no manifest in use there is nothing to write, and that does not fail the run.
    if (!localManifest)
        return true;
    try {
        Files::Replace(manifestPath, SerializeProto(*localManifest));
        return true;
    } catch (const std::exception& error) {
        XLog::LogError(error);
        return false;
    }
}

}  // namespace Zorlo
