/*
 * Runs the update as a chain of states, in which a finished step moves on to the state with the
 * next higher number. What the transfers and the worker need lives in Shared, which is held by
 * shared pointer and can outlast the manager. Shared has separate locks for the records, the
 * pending files, the transfers and the worker, and the code here takes them one after another,
 * never nested. A logout stops everything, waits for the worker and raises the run number, so that
 * late reports can be told from current ones.
 */
#include "assets/update/DownloadMgr.h"

#include <algorithm>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "assets/update/DownloadMgrShared.h"
#include "assets/update/TransferThreads.h"
#include "config/proto/Release.pb.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/utils/Paths.h"

namespace Zorlo {

namespace {

// The only names that a load waits for while their bundle is downloaded.
constexpr std::string_view kPriorExtensions[] = {GameConst::EXT_ASSET, GameConst::EXT_SCENE};

}  // namespace

DownloadMgr::DownloadMgr() : m_shared(std::make_shared<Shared>()) {
    // The transfers outlive this; their owner is made first, so that it is gone first.
    (void)TransferThreads::Instance();
    AddStates();
}

// Tells the transfers to stop but does not wait for the worker; Shared lives on for as long as
// something else holds it.
DownloadMgr::~DownloadMgr() { m_shared->Close(); }

// Binds each state to its step. The handlers capture `this`, so the manager must stay where it was
// built.
void DownloadMgr::AddStates() {
    using enum XDownloadState;
    // For steps that are finished when they return: the next state follows at once.
    const auto start = [this](XDownloadState state, void (DownloadMgr::*step)()) {
        m_fsmMgr.AddState(state, [this, state, step] {
            (this->*step)();
            DoneState(state);
        });
    };
    // For steps that take longer. Nothing here calls DoneState after them, so moving on is left to
    // the task.
    const auto startTask = [this](XDownloadState state, Task (DownloadMgr::*task)()) {
        m_fsmMgr.AddState(state, [this, task] { XInterface::StartTask((this->*task)()); });
    };
    m_fsmMgr.AddState(None, nullptr);
    start(ReadLocalVersionFile, &DownloadMgr::ReadLocalVersionFile);
    startTask(CompareVersion, &DownloadMgr::CompareVersion);
    startTask(DownloadServerVersionFile, &DownloadMgr::DownloadSererVersionFile);
    start(CreateHotfixList, &DownloadMgr::CreateHotfixList);
    m_fsmMgr.AddState(ShowUI, Bind<&DownloadMgr::ShowUI>(*this), Bind<&DownloadMgr::WaitForAnswer>(*this));
    startTask(DownloadAllHotfixFiles, &DownloadMgr::DownloadAllHotfixFiles_New);
    startTask(UpdateLocalVersionFile, &DownloadMgr::TakeServerVersion);
    startTask(ReloadZorlo, &DownloadMgr::ReloadZorlo);
    start(CreateSecondPackageList, &DownloadMgr::CreateSecondPackageList);
    startTask(DownloadSecondPackage, &DownloadMgr::DownloadSecondPackage);
    start(SecondUpdateLocalVersionFile, &DownloadMgr::SecondUpdateLocalVersionFile);
    m_fsmMgr.AddState(DownloadFinish, Bind<&DownloadMgr::DownloadFinish>(*this));
}

// Treats None as done, which enters the first real state.
void DownloadMgr::Init() { DoneState(XDownloadState::None); }
void DownloadMgr::OnRun() { m_fsmMgr.OnRun(); }

// The numbering of XDownloadState is the order of the update: value 4 is followed by 5. A new
// state must be numbered where it is to run and be given a handler in AddStates, and the last one
// must not be passed in here.
void DownloadMgr::DoneState(XDownloadState state) {
    m_fsmMgr.GotoState(static_cast<XDownloadState>(static_cast<int32_t>(state) + 1));
}

// The order matters. Close stops the transfers and wakes the worker, the wait blocks until the
// worker has ended, and only then may Reopen accept transfers again; reopening earlier could let
// the old worker carry on.
void DownloadMgr::OnLogout() {
    m_shared->Close();
    m_shared->WaitForWorker();
    m_shared->Reopen();
    {
        // The transfers that were stopped report later, and are not counted.
        const std::scoped_lock lock(m_shared->recordLock);
        ++m_shared->run;
    }
    if (XInterface::loginHistory() == 0) {
        // This logout reads the tables, scripts and bundles anew, so nothing replaced is in use any more.
        const std::scoped_lock lock(m_shared->recordLock);
        m_shared->hasReplacedAFile = false;
    }
    // A quick login or a reload of the game keeps the finished mark and the server's version;
    // after any other logout both are found out anew.
    if (!XInterface::needQuickLogin() && XInterface::logoutReason() != LogoutReason::ReloadGame) {
        m_hotfixFinished = false;
        m_serverVersion.reset();
    }
    m_fsmMgr.Destroy();
}

void DownloadMgr::SetPriorFile(std::string_view fileName) {
    // A name that consists of the extension alone does not count.
    if (std::ranges::none_of(kPriorExtensions, [fileName](std::string_view extension) {
            return fileName.size() > extension.size() && fileName.ends_with(extension);
        }))
        return;
    {
        const std::scoped_lock lock(m_shared->recordLock);
        if (!m_shared->m_serverAssetDic || !m_shared->m_serverAssetDic->ContainsKey(fileName))
            return;
    }
    const std::scoped_lock lock(m_shared->pendingLock);
    std::vector<PendingFile>& pending = m_shared->m_needDownFiles;
    const auto found = std::ranges::find_if(
        pending, [fileName](const PendingFile& file) { return file.isBundle && file.name == fileName; });
    // The file at index 0 is being started; the one at index 1 is next already.
    if (found != pending.end() && found - pending.begin() >= 2)
        std::rotate(pending.begin() + 1, found, found + 1);
}

bool DownloadMgr::IsNewVersion(const VersionInfo& local, const VersionInfo& server) {
    return server.IsNewerThan(local);
}

bool DownloadMgr::IsDownloadSuccess() const { return m_shared->m_isDownLoadSucc; }

void DownloadMgr::SetHotfixButtonState(bool accept) {
    m_hotfixButtonState = accept ? ButtonState::Accept : ButtonState::Cancel;
}

// Until the tables are filled again, IsAllFilesReady answers true and SetPriorFile does nothing.
void DownloadMgr::Reset() {
    const std::scoped_lock lock(m_shared->recordLock);
    m_shared->m_localDataFileDic.reset();
    m_shared->m_serverDataFileDic.reset();
    m_shared->m_localAssetDic.reset();
    m_shared->m_serverAssetDic.reset();
}

// Presence of the row counts, not its flags.
bool DownloadMgr::IsAllFilesReady() const {
    const auto& server = ABMgr::instance().GetServerVersionFile();
    const std::scoped_lock lock(m_shared->recordLock);
    const auto& localData = m_shared->m_localDataFileDic;
    const auto& localBundles = m_shared->m_localAssetDic;
    // With a table or the server's manifest missing there is nothing to compare, and that counts
    // as ready.
    if (!localData || !server || !localBundles)
        return true;
    return std::ranges::all_of(server->datafiletable(),
                               [&](const auto& row) { return localData->ContainsKey(row.dataname()); }) &&
           std::ranges::all_of(server->bundletable(),
                               [&](const auto& row) { return localBundles->ContainsKey(row.bundlename()); });
}

// Gives 1, 0 or -1, so priorities 5 and 3 give 1. Comparing instead of subtracting cannot
// overflow.
int32_t DownloadMgr::CompareDownloadPriority(const Config::CfgAssetFile& a, const Config::CfgAssetFile& b) {
    return (a.downloadpriority() > b.downloadpriority()) - (a.downloadpriority() < b.downloadpriority());
}

std::string LocalManifestPath() {
    return ColdUtils::MergePath(ABPath::instance().dataPath(), GameConst::LOCAL_ASSET_CFG);
}

// Copies the pointer, so Shared keeps this manifest alive even if ABMgr takes up another.
void DownloadMgr::TakeInstalledManifest() {
    const std::shared_ptr<Config::CfgPackageVersion>& manifest = ABMgr::instance().GetLocalVersionFile();
    const std::scoped_lock lock(m_shared->recordLock);
    m_shared->localManifest = manifest;
}

// The manifest is taken before locking, because that call takes the same lock. The number returned
// marks this run: if it is 4 and a logout raises `run` to 5, whatever still carries 4 is out of
// date.
uint64_t DownloadMgr::BeginRun() {
    TakeInstalledManifest();
    const std::scoped_lock lock(m_shared->recordLock);
    m_shared->m_totalReceived = 0;
    m_shared->m_isDownLoadSucc = true;
    return ++m_shared->run;
}

// The closed flag is set under the lock that guards the transfers, together with stopping them.
// The event comes last, so a worker that it wakes finds the flag set and the queue empty.
void DownloadMgr::Shared::Close() {
    {
        const std::scoped_lock lock(contextsLock);
        isClosed = true;
        for (const std::shared_ptr<XDownload>& context : m_downloadContexts)
            context->Stop();
        m_downloadContexts.clear();
    }
    {
        const std::scoped_lock lock(pendingLock);
        m_needDownFiles.clear();
    }
    m_doneEvent.Set();
}

// Only lifts the flag; the transfers and pending files that Close dropped do not come back.
void DownloadMgr::Shared::Reopen() {
    const std::scoped_lock lock(contextsLock);
    isClosed = false;
}

// Returns at once if no worker runs. Must not be called on the worker itself, which would then
// wait for its own end.
void DownloadMgr::Shared::WaitForWorker() {
    std::unique_lock lock(workerLock);
    workerEnded.wait(lock, [this] { return !isWorkerRunning; });
}

// The answer holds for the moment of the call only, as the lock is released on return.
bool DownloadMgr::Shared::IsWorkerRunning() {
    const std::scoped_lock lock(workerLock);
    return isWorkerRunning;
}

}  // namespace Zorlo
