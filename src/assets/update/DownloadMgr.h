/// Brings the installation up to the resource server's release while the client runs. It reads the installed
/// manifest, asks the server for its version and its manifest, lists the files whose digest differs, lets the
/// player accept through the update window, downloads them with up to four transfers at once, records each
/// one in the installed manifest as it is verified, and then registers the new bundles, or reloads the game
/// when files that were in use were replaced. Afterwards it fetches, one at a time, the files that the device
/// never had.
///
/// The update window belongs to the hot-update layer: it listens to ShowUpdateUI, NoNeedToDownload,
/// SetVersionText, DownloadComplete and DownloadFail on the local event channel, reads the queries below and
/// answers with SetHotfixButtonState. Main thread, unless said.
///
///     DownloadMgr::instance().Init();      // when the start-up has loaded the hot-update layer's data
///     DownloadMgr::instance().OnRun();     // every frame
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/VersionInfo.h"
#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "engine/tasks/Task.h"
#include "framework/core/XFSMMgr.h"
#include "framework/core/events/ColdEventId.h"
#include "framework/core/modules/Singleton.h"

namespace Zorlo {

namespace Config {
class CfgAssetFile;
}

class XDownload;

ZORLO_ENUM(XDownloadState, None = 0, ReadLocalVersionFile = 1, CompareVersion = 2,
           DownloadServerVersionFile = 3, CreateHotfixList = 4, ShowUI = 5, DownloadAllHotfixFiles = 6,
           UpdateLocalVersionFile = 7, ReloadZorlo = 8, CreateSecondPackageList = 9,
           DownloadSecondPackage = 10, SecondUpdateLocalVersionFile = 11, DownloadFinish = 12);

/// The player's answer in the update window.
ZORLO_ENUM(ButtonState, Pending = 0, Accept = 1, Cancel = 2);

class DownloadMgr final : public Singleton<DownloadMgr> {
public:
    static constexpr int32_t kMaxTryRequest = 3;
    /// Sizes and progress are in megabytes of this many bytes.
    static constexpr int64_t kMegabyte = 1 << 20;

    DownloadMgr();
    /// Ends the worker's run; its threads are joined with the other transfers at exit.
    ~DownloadMgr() override;

    /// At every start and relogin: the machine starts again at ReadLocalVersionFile.
    void Init();
    /// Steps the machine.
    void OnRun();
    /// Moves the machine on to the state after `state`.
    void DoneState(XDownloadState state);

    /// Ends the downloads. A finished update and the server's version are kept across a reload or a quick
    /// relogin, so that the reload that an update causes does not check again.
    void OnLogout() override;
    /// The machine outlives every logout.
    bool KillInstance() override { return false; }

    /// A bundle (".asset" or ".scene") that a load is waiting for is fetched next.
    void SetPriorFile(std::string_view fileName);

    /// Whether `server` is a newer release than `local`.
    static bool IsNewVersion(const VersionInfo& local, const VersionInfo& server);

    // What the update window asks.

    bool HasNewVersion() const { return m_hasNewVersion; }
    /// The server demands a new installation of the application.
    bool NeedInstallNewPackage() const { return m_needInstallNewPackage; }
    bool IsHotfixFinished() const { return m_hotfixFinished; }
    bool IsDownloadingSecondPackage() const { return m_downloadSecondPackage; }
    /// No file of the current download has failed.
    bool IsDownloadSuccess() const;
    /// In megabytes.
    float GetTotalFileSize() const { return m_totalFileSize; }
    float GetHotfixFileSize() const { return m_hotfixFileSize; }
    float GetSecondPackageSize() const { return m_secondPackageSize; }

    void SetHotfixButtonState(bool accept);
    ButtonState HotfixButtonState() const { return m_hotfixButtonState; }
    /// Set by the update window: the megabytes received so far in the first download, each frame.
    Delegate<void(float)> OnProgressChanged;

    /// How the application is restarted after an update on a low-memory device. Without it, it is not.
    void SetRestartApp(Action restartApp) { m_restartApp = std::move(restartApp); }

    /// Forgets the installed and the server's rows.
    void Reset();
    /// Every file of the server's manifest is on the device, or there is nothing to compare.
    bool IsAllFilesReady() const;
    /// Orders asset-file rows by ascending DownloadPriority: negative, 0 or positive.
    static int32_t CompareDownloadPriority(const Config::CfgAssetFile& a, const Config::CfgAssetFile& b);

    /// The first download on one context without a speed limit, one file after another. The machine uses the
    /// worker instead; this ends as that state does.
    Task DownloadAllHotfixFiles();

private:
    struct Shared;
    struct PendingFile;

    void AddStates();

    // The states' steps, in DownloadMgrStates.cpp and DownloadMgrDownloads.cpp.

    void ReadLocalVersionFile();
    Task CompareVersion();
    Task DownloadSererVersionFile();
    void CreateHotfixList();
    void ShowUI();
    void WaitForAnswer();
    Task DownloadAllHotfixFiles_New();
    Task TakeServerVersion();
    Task ReloadZorlo();
    void CreateSecondPackageList();
    Task DownloadSecondPackage();
    void SecondUpdateLocalVersionFile();
    void DownloadFinish();

    /// The installed manifest takes the server's version and bundle rows, and is written. When it cannot
    /// be written it keeps its version, so that the update is not taken for done: false.
    bool UpdateLocalVersionFile();

    /// The local event, without an argument.
    static void Raise(ColdEventId eventId);
    static void SetVersionText(std::string text, std::string label);
    /// Without a version file or a manifest there is nothing to be had: the game starts as it is installed.
    void FinishOffline();
    bool HasPending() const;
    /// The installed manifest in use is the asset manager's, which it reads anew at a reload: the records
    /// go to that one.
    void TakeInstalledManifest();
    /// Builds the server maps from the stored server manifest, which takes the installed rows of a table
    /// that it leaves empty.
    void BuildServerMaps();
    /// Empties the dependency and asset lists of the installed rows that the server lists too.
    void ClearInstalledRowLists();
    /// The bundles downloaded for the first time become present.
    void RegisterNewBundles();
    /// Raises the event and waits for the player's answer to it.
    Task AskPlayer(ColdEventId eventId);
    /// Starts a run of downloads: its progress and its success start again. Answers its number.
    uint64_t BeginRun();
    /// The first download's run; none, with the machine moved on, when there is nothing to fetch.
    std::optional<uint64_t> BeginFirstDownload();
    /// Gives each pending file its address and its place in the data folder.
    void AddressPending();
    /// The bytes of the files being fetched, by the contexts that are working.
    int64_t ReceivingBytes() const;
    /// The megabytes of the download received so far, with `receiving` bytes of the files in flight.
    float Progress(int64_t receiving) const;
    /// The first download's end: the events, and after a failure the player's answer.
    Task EndFirstDownload();
    /// The first transfer context, made if there is none.
    std::shared_ptr<XDownload> FirstContext();
    /// Fetches the pending files one after another, each removed from the list once it has ended.
    Task DownloadInTurn(std::shared_ptr<XDownload> context, uint64_t run, bool registersNewBundles,
                        bool reportsProgress);

    bool m_hasNewVersion = false;
    bool m_needInstallNewPackage = false;
    /// Every file in the pending list is new to the device.
    bool m_noReplacement = true;
    int32_t m_maxConcurrentNum = 4;
    /// States 1 and 4 to 8 skip their work once it is set.
    bool m_hotfixFinished = false;
    ButtonState m_hotfixButtonState = ButtonState::Cancel;
    bool m_downloadSecondPackage = false;
    VersionInfo m_localVersion;
    std::optional<VersionInfo> m_serverVersion;
    float m_totalFileSize = 0;
    float m_hotfixFileSize = 0;
    float m_secondPackageSize = 0;
    Action m_restartApp;
    XFSMMgr<XDownloadState> m_fsmMgr;
    /// What the worker and the transfers share with the main thread. They hold it too, so it lasts until the
    /// last of them has ended.
    std::shared_ptr<Shared> m_shared;
};

}  // namespace Zorlo
