// The update machine's states that compare and list; the downloads are in DownloadMgrDownloads.cpp.
#include <utility>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "assets/update/DownClient.h"
#include "assets/update/DownloadMgrShared.h"
#include "assets/update/ServerFiles.h"
#include "config/PBData.h"
#include "config/proto/Release.pb.h"
#include "engine/base/Files.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Paths.h"
#include "net/CmdFace.h"

namespace Zorlo {

namespace {

using Manifest = std::shared_ptr<Config::CfgPackageVersion>;

/// Whether the manifest is of this release; one whose version cannot be read is of none.
bool IsOfRelease(const Config::CfgPackageVersion& manifest, const VersionInfo& release) {
    try {
        // The VersionInfo constructor throws std::invalid_argument for a text that is no version,
        // so it has to stay inside the try block.
        const VersionInfo version(manifest.ver());
        // Neither being newer than the other is what counts as the same release here; a manifest
        // of a later release is refused like one of an earlier.
        return !version.IsNewerThan(release) && !release.IsNewerThan(version);
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Builds a lookup by name over one table of a manifest. The table is taken as mutable so that
// RowOf gets a reference to the row inside the manifest, together with the manifest that owns it,
// instead of a copy. `name` is the row type's getter for the key.
template <class Row, class Table, class Name>
XMap<std::string, std::shared_ptr<Row>> MapOf(const Manifest& manifest, Table& table, Name name) {
    XMap<std::string, std::shared_ptr<Row>> rows;
    rows.Reserve(static_cast<size_t>(table.size()));
    for (Row& row : table)
        rows.Add((row.*name)(), RowOf(manifest, row));
    return rows;
}

DataMap DataFilesOf(const Manifest& manifest) {
    return MapOf<Config::CfgDataFile>(manifest, *manifest->mutable_datafiletable(),
                                      &Config::CfgDataFile::dataname);
}

BundleMap BundlesOf(const Manifest& manifest) {
    return MapOf<Config::CfgAssetBundle>(manifest, *manifest->mutable_bundletable(),
                                         &Config::CfgAssetBundle::bundlename);
}

/// The stored server manifest. One that lists a file twice is dropped, as one that does not read is at the
/// start, so that it is fetched anew.
const Manifest& StoredServerManifest() {
    ABMgr& assets = ABMgr::instance();
    if (const Manifest& stored = assets.GetServerVersionFile()) {
        try {
            ServerFiles::CheckNames(*stored);
        } catch (const std::invalid_argument& refused) {
            XLog::LogError(ColdUtils::MergePath(ABPath::instance().dataPath(), GameConst::SERVER_ASSET_CFG) +
                           ": " + refused.what());
            assets.SetServerVersionFile(nullptr);
        }
    }
    // Asked for again rather than kept from above, because the check may just have cleared it.
    // Null tells the caller that there is no usable stored manifest.
    return assets.GetServerVersionFile();
}

/// The row of that name, or null without a map or without the row.
template <class Map>
auto* Find(const std::optional<Map>& map, std::string_view name) {
    // Both an unset map and an unknown name end as null. The result is a raw pointer to a row that
    // the map holds, so callers keep recordLock for as long as they use it.
    const auto* row = map ? map->Find(name) : nullptr;
    return row ? row->get() : nullptr;
}

}  // namespace

void DownloadMgr::Raise(ColdEventId eventId) { CmdFace::DispathchEvent(static_cast<int32_t>(eventId)); }

void DownloadMgr::SetVersionText(std::string text, std::string label) {
    // The text travels in the event and the label in its first parameter, which tells the two
    // texts of ReadLocalVersionFile apart.
    const auto args = std::make_shared<GameEventArgs>(ColdEventId::SetVersionText, std::move(text));
    args->SetParam1(std::move(label));
    CmdFace::DispathchEvent(static_cast<int32_t>(ColdEventId::SetVersionText), args);
}

// Leaves the normal order of states: it jumps straight to DownloadFinish, so a caller returns
// right after it and does not call DoneState as well.
void DownloadMgr::FinishOffline() {
    Raise(ColdEventId::NoNeedToDownload);
    m_fsmMgr.GotoState(XDownloadState::DownloadFinish);
}

bool DownloadMgr::HasPending() const {
    const std::scoped_lock lock(m_shared->pendingLock);
    return !m_shared->m_needDownFiles.empty();
}

// Prepares a pass of the update: drops the former list of files, publishes the installed version
// and fills the local maps that later states compare against. Once a hotfix has finished it does
// nothing, so the results of that hotfix stay as they are.
void DownloadMgr::ReadLocalVersionFile() {
    if (m_hotfixFinished)
        return;
    {
        // What an earlier run replaced is in use until the game reads its files anew.
        const std::scoped_lock lock(m_shared->recordLock);
        m_noReplacement = !m_shared->hasReplacedAFile;
    }
    {
        const std::scoped_lock lock(m_shared->pendingLock);
        // CreateHotfixList appends to this list, so entries left from an earlier pass would be
        // downloaded and counted along with the new ones.
        m_shared->m_needDownFiles.clear();
    }
    m_hotfixFileSize = 0;

    ABMgr& assets = ABMgr::instance();
    SetVersionText("V." + assets.GetPackageVersion().ToString(), "m_lblVersion");
    const Manifest& manifest = assets.GetLocalVersionFile();
    // Without an installed manifest the package's version is still shown, but the local version,
    // the resource address and the maps stay as they were.
    if (!manifest)
        return;
    m_localVersion = VersionInfo(manifest->ver());
    GameConst& settings = GameConst::Current();
    settings.GameVersion = std::make_shared<const VersionInfo>(m_localVersion);
    SetVersionText("V." + m_localVersion.ToString(), "LblVersion");
    // CompareVersion and DownloadSererVersionFile build their addresses from this, so it has to be
    // set before either runs.
    settings.ResUrl = manifest->resurl();

    // Both maps are built before the lock is taken and then moved in together with their manifest,
    // so a holder of recordLock sees all three change at once and waits only for the moves.
    BundleMap bundles = BundlesOf(manifest);
    DataMap dataFiles = DataFilesOf(manifest);
    const std::scoped_lock lock(m_shared->recordLock);
    m_shared->localManifest = manifest;
    m_shared->m_localAssetDic = std::move(bundles);
    m_shared->m_localDataFileDic = std::move(dataFiles);
}

// Fetches the server's version file and decides between a new installation, a hotfix and nothing
// to do. The decision is left in m_serverVersion, m_needInstallNewPackage and m_hasNewVersion for
// the following states. A server version that is already known is not asked for again.
Task DownloadMgr::CompareVersion() {
    const ABPath& paths = ABPath::instance();
    if (m_serverVersion || paths.inServer() || paths.inEditor()) {
        DoneState(XDownloadState::CompareVersion);
        co_return;
    }
    const std::string address = ColdUtils::MergeUrl(GameConst::Current().ResUrl, paths.runtimePlatformName(),
                                                    GameConst::CHECK_VERSION_NAME);
    const auto fetched = std::make_shared<TaskResult>();
    co_yield DownClient::DownloadString(address, fetched);

    // A failed transfer and an unreadable file end alike: `file` stays empty and `error` says why.
    std::optional<ServerFiles::VersionFile> file;
    std::string error = fetched->Error;
    if (!fetched->IsError()) {
        try {
            file = ServerFiles::ReadVersionFile(fetched->GetResult<std::string>());
        } catch (const std::invalid_argument& refused) {
            error = refused.what();
        }
    }
    // m_serverVersion stays empty here, which DownloadSererVersionFile takes as being offline.
    if (!file) {
        XLog::LogError("InitWebCfg Fail " + address + " " + error);
        DoneState(XDownloadState::CompareVersion);
        co_return;
    }

    m_serverVersion = file->version;
    const VersionInfo& force = file->forceInstallMaxVersion;
    // The installed manifest is tested first and the application second. With a demanded release
    // 3, a manifest at 2 and an application at 4, the first test is true and the second false, so
    // the flag is cleared below and the manifest is brought up by a hotfix instead.
    m_needInstallNewPackage = IsNewVersion(m_localVersion, force);
    // Only an application that is older than the server's demand has to be installed anew.
    if (m_needInstallNewPackage && IsNewVersion(ABMgr::instance().GetPackageVersion(), force)) {
        // m_hasNewVersion is not decided on this path; ShowUI looks at m_needInstallNewPackage
        // before it.
        DoneState(XDownloadState::CompareVersion);
        co_return;
    }
    m_needInstallNewPackage = false;
    m_hasNewVersion = IsNewVersion(m_localVersion, *m_serverVersion);
    // With nothing newer and a stored manifest, DownloadSererVersionFile ends before it builds the
    // maps, so they are built here.
    if (!m_hasNewVersion && StoredServerManifest())
        BuildServerMaps();
    DoneState(XDownloadState::CompareVersion);
}

// Refills the server maps from the current server manifest, and does nothing without one. Call it
// again whenever that manifest is replaced, since the maps are made from its rows.
void DownloadMgr::BuildServerMaps() {
    const Manifest& server = ABMgr::instance().GetServerVersionFile();
    if (!server)
        return;
    TakeInstalledManifest();
    const std::scoped_lock lock(m_shared->recordLock);
    if (const Manifest& local = m_shared->localManifest) {
        // An empty server table is filled with the installed rows, so that files of that kind
        // compare as unchanged. With 30 installed data files and none from the server, the 30 rows
        // are copied. This has to come before the maps are built from the tables.
        if (server->datafiletable().empty())
            *server->mutable_datafiletable() = local->datafiletable();
        if (server->bundletable().empty())
            *server->mutable_bundletable() = local->bundletable();
    }
    DataMap dataFiles = DataFilesOf(server);
    BundleMap bundles = BundlesOf(server);
    m_shared->m_serverDataFileDic = std::move(dataFiles);
    m_shared->m_serverAssetDic = std::move(bundles);
}

// Makes sure that a manifest of the server's release is in memory and on disk, and that the server
// maps match it. It relies on CompareVersion having run. Each path ends with either DoneState or
// FinishOffline.
Task DownloadMgr::DownloadSererVersionFile() {
    using enum XDownloadState;
    const ABPath& paths = ABPath::instance();
    if (paths.inServer() || paths.inEditor()) {
        DoneState(DownloadServerVersionFile);
        co_return;
    }
    if (!m_serverVersion) {
        FinishOffline();
        co_return;
    }
    ABMgr& assets = ABMgr::instance();
    // A stored manifest of whatever release will do when the application is to be replaced or
    // nothing is newer. Without a stored one, the download below goes ahead even if there is no
    // new version.
    if (StoredServerManifest() && (m_needInstallNewPackage || !m_hasNewVersion)) {
        DoneState(DownloadServerVersionFile);
        co_return;
    }

    // A stored manifest that is already of the server's release saves the download, for example
    // when an earlier run fetched it but did not finish its files.
    if (!assets.GetServerVersionFile() || !IsOfRelease(*assets.GetServerVersionFile(), *m_serverVersion)) {
        const std::string address =
            ColdUtils::MergeUrl(GameConst::Current().ResUrl, m_serverVersion->ToString(),
                                paths.runtimePlatformName(), GameConst::SERVER_ASSET_CFG);
        const auto fetched = std::make_shared<TaskResult>();
        co_yield DownClient::DownloadData(address, fetched);
        Manifest manifest;
        std::string error = fetched->Error;
        if (!fetched->IsError()) {
            try {
                // Refusals come as several exception types, std::length_error among them, hence
                // the catch of std::exception.
                manifest = ServerFiles::ReadManifest(fetched->GetResult<Bytes>());
            } catch (const std::exception& refused) {
                error = refused.what();
            }
        }
        // The manifest held so far is replaced only after a good read, so a failure here leaves it
        // in place.
        if (!manifest) {
            XLog::LogError("InitWebData Fail " + address + " " + error);
            FinishOffline();
            co_return;
        }
        assets.SetServerVersionFile(std::move(manifest));
    }
    // Has to follow the change of manifest and precede the write below, so that tables filled from
    // the installed manifest are stored too.
    BuildServerMaps();

    // Bundles that the device does not know become known as missing, so that a load can ask for them.
    const Manifest& server = assets.GetServerVersionFile();
    BundleRows unknown;
    {
        const std::scoped_lock lock(m_shared->recordLock);
        for (Config::CfgAssetBundle& row : *server->mutable_bundletable()) {
            if (const Config::CfgAssetBundle* local = Find(m_shared->m_localAssetDic, row.bundlename())) {
                // These two flags tell what this device has, so the installed row decides them and
                // not the server's.
                row.set_instream(local->instream());
                row.set_indata(local->indata());
            } else {
                unknown.push_back(&row);
            }
        }
    }
    // Called after recordLock is released. The pointers lead into the server manifest's own table,
    // which must not be changed in between.
    assets.AddBundles(unknown, true);

    const std::string path = ColdUtils::MergePath(paths.dataPath(), GameConst::SERVER_ASSET_CFG);
    try {
        // A failed write is logged and the update goes on with the manifest in memory.
        Files::Replace(path, SerializeProto(*server));
    } catch (const std::exception& error) {
        XLog::LogError(error);
    }
    DoneState(DownloadServerVersionFile);
}

// Compares each server row with the installed one and sorts it into nothing to do, download now,
// or leave for the second package. It appends to the pending list, which ReadLocalVersionFile has
// emptied.
void DownloadMgr::CreateHotfixList() {
    if (!m_hasNewVersion || m_hotfixFinished)
        return;
    m_totalFileSize = m_hotfixFileSize = m_secondPackageSize = 0;
    const bool isFullPackage = GameConst::Current().IsFullPackage;
    int64_t hotfixBytes = 0;
    int64_t secondBytes = 0;
    std::vector<PendingFile> listed;
    // A file that the package never had and the device has not downloaded waits for the second package.
    const auto consider = [&](const auto& server, const auto* local, bool isSameContent, PendingFile file) {
        // A full package defers nothing. Otherwise a row with instream unset and no local row is
        // deferred, and its length of, say, 300 goes to secondBytes alone.
        const bool isDeferred = !isFullPackage && !server.instream() && (!local || !local->indata());
        const bool isOnDevice = local && (local->instream() || local->indata());
        // Tested before the deferral, so that an unchanged file on the device is not counted for
        // the second package.
        if (isOnDevice && isSameContent)
            return;
        if (isDeferred) {
            secondBytes += server.length();
            return;
        }
        hotfixBytes += server.length();
        listed.push_back(std::move(file));
        // Replacing a file that the device already has makes ReloadZorlo take the restart path
        // instead of just registering new bundles.
        if (isOnDevice)
            m_noReplacement = false;
    };
    {
        const std::scoped_lock lock(m_shared->recordLock);
        // Data files come first.
        if (const auto& server = m_shared->m_serverDataFileDic) {
            for (const auto& [name, row] : *server) {
                const Config::CfgDataFile* local = Find(m_shared->m_localDataFileDic, name);
                consider(*row, local, local && local->md5() == row->md5(),
                         {false, name, row->length(), row->md5()});
            }
        }
        if (const auto& server = m_shared->m_serverAssetDic) {
            for (const auto& [name, row] : *server) {
                const Config::CfgAssetBundle* local = Find(m_shared->m_localAssetDic, name);
                // Bundles are compared by hash code, unlike data files, although the pending entry
                // carries the md5 for them too.
                consider(*row, local, local && local->hashcode() == row->hashcode(),
                         {true, name, row->length(), row->md5()});
            }
        }
    }
    {
        // recordLock has been released by now; the two locks are not held together here.
        const std::scoped_lock lock(m_shared->pendingLock);
        m_shared->m_needDownFiles.insert(m_shared->m_needDownFiles.end(), listed.begin(), listed.end());
    }
    m_hotfixFileSize = Megabytes(hotfixBytes);
    m_secondPackageSize = Megabytes(secondBytes);
    // The total stays 0 when nothing is to be fetched now: 0 listed with 20 MB deferred gives 0,
    // while 5 MB listed with 20 MB deferred gives 25.
    if (!listed.empty())
        m_totalFileSize = m_hotfixFileSize + m_secondPackageSize;
}

void DownloadMgr::ShowUI() {
    if (m_hotfixFinished)
        return;
    if (m_needInstallNewPackage) {
        Raise(ColdEventId::ShowUpdateUI);
        return;
    }
    if (!m_hasNewVersion || !HasPending()) {
        if (GameConst::Current().IsFullPackage)
            Raise(ColdEventId::NoNeedToDownload);
        return;
    }
    // Set before the event goes out, so that an answer given while the event is handled is not
    // overwritten.
    m_hotfixButtonState = ButtonState::Pending;
    Raise(ColdEventId::ShowUpdateUI);
}

// Raises the event, then looks at the button state once a frame until it is no longer pending. The
// answer stays in m_hotfixButtonState, where the caller reads it.
Task DownloadMgr::AskPlayer(ColdEventId eventId) {
    m_hotfixButtonState = ButtonState::Pending;
    Raise(eventId);
    while (m_hotfixButtonState == ButtonState::Pending)
        co_yield Wait::NextFrame();
}

// Accepted or not, the download state starts.
void DownloadMgr::WaitForAnswer() {
    if (m_hotfixButtonState != ButtonState::Pending)
        DoneState(XDownloadState::ShowUI);
}

// After a failed file the installed manifest keeps its version, so that the next start offers the file again.
// A manifest that cannot be written is a failed update too: the player is asked, and may try again.
Task DownloadMgr::TakeServerVersion() {
    // UpdateLocalVersionFile changes the installed manifest, so it stands last in the condition
    // and runs only if the other three hold.
    if (m_hasNewVersion && !m_hotfixFinished && m_shared->m_isDownLoadSucc && !UpdateLocalVersionFile()) {
        // With this cleared, ReloadZorlo ends at once if the player declines, instead of reloading
        // for a version that was not stored.
        m_shared->m_isDownLoadSucc = false;
        co_yield AskPlayer(ColdEventId::DownloadFail);
        if (m_hotfixButtonState == ButtonState::Accept) {
            DoneState(XDownloadState::None);
            co_return;
        }
    }
    DoneState(XDownloadState::UpdateLocalVersionFile);
}

// The second package fails silently: a manifest that cannot be written leaves the files for the next start.
void DownloadMgr::SecondUpdateLocalVersionFile() {
    if (m_downloadSecondPackage)
        (void)UpdateLocalVersionFile();
}

// Moves the installed manifest to the server's version and writes it. False means that the write
// failed; having no manifest on either side counts as true, since there is nothing to write.
bool DownloadMgr::UpdateLocalVersionFile() {
    const Manifest& server = ABMgr::instance().GetServerVersionFile();
    TakeInstalledManifest();
    const std::scoped_lock lock(m_shared->recordLock);
    const Manifest& local = m_shared->localManifest;
    if (!local || !server)
        return true;
    // Kept for the case that the write fails: with the old version back in memory, the update is
    // still seen as outstanding.
    const std::string oldVersion = local->ver();
    const std::string oldAddress = local->resurl();
    local->set_ver(server->ver());
    local->set_resurl(server->resurl());
    // Data-file rows stay as the downloads recorded them.
    if (auto& serverBundles = m_shared->m_serverAssetDic) {
        for (Config::CfgAssetBundle& row : *local->mutable_bundletable()) {
            const BundleRow* serverRow = serverBundles->Find(row.bundlename());
            // A bundle that the server no longer lists keeps its installed row.
            if (!serverRow)
                continue;
            (*serverRow)->set_instream(row.instream());
            (*serverRow)->set_indata(row.indata());
            // CopyFrom overwrites the whole row, so the device's flags were put into the server
            // row first. A local row with indata true and a server row with it false thus ends
            // with the server's hash and indata still true.
            row.CopyFrom(**serverRow);
            if (auto& localBundles = m_shared->m_localAssetDic)
                localBundles->Set(row.bundlename(), RowOf(local, row));
        }
    }
    if (m_shared->WriteLocalManifest(LocalManifestPath()))
        return true;
    local->set_ver(oldVersion);
    local->set_resurl(oldAddress);
    return false;
}

// Brings a finished hotfix into use by one of three ways: registering new bundles, logging out to
// reload the game, or asking the player and restarting the application.
Task DownloadMgr::ReloadZorlo() {
    using enum XDownloadState;
    if (!m_hasNewVersion || m_hotfixFinished || !m_shared->m_isDownLoadSucc) {
        DoneState(ReloadZorlo);
        co_return;
    }
    // Asked before Reset and kept, because the answer is needed again further down.
    const bool isReady = IsAllFilesReady();
    if (isReady)
        Reset();
    m_hasNewVersion = false;
    // Set before the ways part, so each of them leaves the hotfix marked as finished;
    // ReadLocalVersionFile, CreateHotfixList and ShowUI then return at once.
    m_hotfixFinished = true;

    // Only new files came: nothing in use has changed, and the game goes on.
    if (m_noReplacement) {
        RegisterNewBundles();
        if (GameConst::Current().IsFullPackage || isReady)
            Raise(ColdEventId::NoNeedToDownload);
        DoneState(ReloadZorlo);
        co_return;
    }
    // New tables, scripts and hot-update code take effect only from a fresh start.
    if (!XInterface::isLowMemoryDevice()) {
        XInterface::LogoutGame(LogoutReason::ReloadGame);
        DoneState(ReloadZorlo);
        co_return;
    }
    // The wait matters here, not the answer: accepting and declining both lead on to the restart.
    co_yield AskPlayer(ColdEventId::ShowUpdateUI);
    if (m_restartApp)
        m_restartApp();
    DoneState(ReloadZorlo);
}

void DownloadMgr::RegisterNewBundles() {
    std::vector<BundleRow> rows;
    {
        const std::scoped_lock lock(m_shared->recordLock);
        // The list is emptied in the same step under the lock, so no row is registered twice and
        // rows recorded later wait for the next call.
        if (m_shared->m_newAssetBundles)
            rows = std::exchange(*m_shared->m_newAssetBundles, {});
    }
    if (rows.empty())
        return;
    BundleRows bundles;
    // AddBundles takes plain pointers; `rows` holds the shared ones until it has returned.
    for (const BundleRow& row : rows)
        bundles.push_back(row.get());
    ABMgr::instance().AddBundles(bundles, false);
}

// Lists the files that the installed manifest does not name at all and replaces the pending list
// with them. It is skipped for a full package and after a failed download.
void DownloadMgr::CreateSecondPackageList() {
    if (GameConst::Current().IsFullPackage || !m_shared->m_isDownLoadSucc)
        return;
    // The files listed here are new to the device, so none of them replaces one in use.
    m_noReplacement = true;
    m_secondPackageSize = 0;

    // What the device never had. Without the installed maps (every file is present) that is nothing.
    XMap<std::string, PendingFile> dataFiles;
    XMap<std::string, PendingFile> bundles;
    int64_t bytes = 0;
    {
        const Manifest& server = StoredServerManifest();
        const std::scoped_lock lock(m_shared->recordLock);
        const auto& localData = m_shared->m_localDataFileDic;
        const auto& localBundles = m_shared->m_localAssetDic;
        if (server && localData && localBundles) {
            for (const Config::CfgDataFile& row : server->datafiletable()) {
                if (!localData->ContainsKey(row.dataname())) {
                    dataFiles.Add(row.dataname(), {false, row.dataname(), row.length(), row.md5()});
                    bytes += row.length();
                }
            }
            for (const Config::CfgAssetBundle& row : server->bundletable()) {
                if (!localBundles->ContainsKey(row.bundlename())) {
                    bundles.Add(row.bundlename(), {true, row.bundlename(), row.length(), row.md5()});
                    bytes += row.length();
                }
            }
        }
    }
    m_secondPackageSize = Megabytes(bytes);

    // The asset-file table says which come first; the rest follow as the manifest has them.
    std::vector<PendingFile> listed;
    const auto take = [&listed](XMap<std::string, PendingFile>& files, const std::string& name) {
        if (const PendingFile* file = files.Find(name)) {
            // Copied before the removal, which ends the entry that `file` points to. Removing it
            // keeps a name that the priority table repeats, and the loop over the rest, from
            // listing the file twice.
            listed.push_back(*file);
            files.Remove(name);
        }
    };
    // With data files a and b and bundles b and c missing, and a priority order of c, b, the list
    // becomes bundle c, data file b, bundle b, data file a.
    for (const Config::CfgAssetFile& file : Config::PBData::SortAssetFilesByPriority()) {
        take(dataFiles, file.filename());
        take(bundles, file.filename());
    }
    for (const auto* left : {&dataFiles, &bundles}) {
        for (const auto& [name, file] : *left)
            listed.push_back(file);
    }
    if (!listed.empty())
        m_downloadSecondPackage = true;
    const std::scoped_lock lock(m_shared->pendingLock);
    // This replaces the list, where CreateHotfixList appends; with nothing missing the list ends
    // up empty.
    m_shared->m_needDownFiles = std::move(listed);
}

void DownloadMgr::DownloadFinish() {
    if (!IsAllFilesReady())
        return;
    // SecondUpdateLocalVersionFile tests this flag, so it has to run before the flag is cleared
    // here.
    m_downloadSecondPackage = false;
    Reset();
}

}  // namespace Zorlo
