#include <algorithm>
#include <filesystem>
#include <optional>
#include <ranges>

#include "assets/ABPath.h"
#include "assets/update/DownClient.h"
#include "assets/update/DownloadMgr.h"
#include "assets/update/Release.h"
#include "assets/update/UpdateFixture.h"
#include "assets/update/XDownload.h"
#include "engine/base/Files.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "support/RunProgram.h"
#include "support/UpdateDriver.h"

namespace Zorlo {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using Seen = Testing::LoopbackServer::Seen;

constexpr const char* kInstalled = "1.00001.0.0.0.d";
constexpr const char* kRelease = "1.00002.0.0.0.d";

/// Pieces of 1024 bytes and a short one, unlike those of any other seed.
std::string Content(char seed, size_t size = 3000) {
    std::string content(size, ' ');
    for (size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>('!' + (static_cast<size_t>(seed) * 31 + i * 7 + i / 26) % 90);
    return content;
}

Config::CfgPackageVersion ReadManifest(const std::string& path) {
    return ParseProto<Config::CfgPackageVersion>(Files::Read(path));
}

class DownloadMgrThreadTest : public Testing::UpdateFixture {
protected:
    explicit DownloadMgrThreadTest(Memory memory = Memory::Plenty) : UpdateFixture(memory) {
        GameConst::Current().IsFullPackage = false;  // As the client's start has it.
        m_manifest.set_ver(kInstalled);
        m_manifest.set_resurl(m_server.Url("/res"));
        m_release.manifest.set_resurl(m_server.Url("/res"));
        *m_release.manifest.add_bundletable() = m_manifest.bundletable(0);  // The shaders, unchanged.
    }

    static std::string Platform() { return ABPath::instance().runtimePlatformName(); }

    Config::CfgDataFile& PackageDataFile(const std::string& name, const std::string& content) {
        m_packaged.Write(name, content);
        Config::CfgDataFile& row = *m_manifest.add_datafiletable();
        row.set_dataname(name);
        row.set_length(static_cast<int32_t>(content.size()));
        row.set_md5(XUtils::md5(content));
        row.set_instream(true);
        return row;
    }

    static constexpr const char* kEarlier = "1.00001.5.0.0.d";

    /// An earlier update, of version kEarlier, installed "units.bytes" in the data folder; the release
    /// replaces it.
    void InstallEarlierUnits() {
        Config::CfgPackageVersion earlier = m_manifest;
        earlier.set_ver(kEarlier);
        Config::CfgDataFile& row = *earlier.add_datafiletable();
        row.set_dataname("units.bytes");
        row.set_length(3000);
        row.set_md5(XUtils::md5(Content('u')));
        row.set_indata(true);
        Save(m_persistent, "local_versions.bytes", earlier);
        m_persistent.Write("units.bytes", Content('u'));
        m_release.AddDataFile("units.bytes", Content('U'), true);
    }

    /// Serves the release and starts the client's machine on the packaged installation.
    void StartUpdate(bool serve = true) {
        if (serve) {
            m_release.Serve(m_server, Platform());
            m_server.Start();
        }
        Save(m_packaged, "local_versions.bytes", m_manifest);
        m_driver.Start();
    }

    bool RunUntilDone() {
        return StepUntil([this] { return m_driver.IsDone(); });
    }

    /// The update window's events, without the version texts.
    std::vector<std::string> WindowEvents() const {
        std::vector<std::string> events;
        for (const std::string& event : m_driver.Events()) {
            if (!event.starts_with("SetVersionText"))
                events.push_back(event);
        }
        return events;
    }

    std::vector<std::string> PathsRequested() const {
        std::vector<std::string> paths;
        for (const Seen& seen : m_server.Requests())
            paths.push_back(seen.path);
        return paths;
    }

    int64_t FilesAsked() const {
        return std::ranges::count_if(PathsRequested(), [](const std::string& path) {
            return path.find("/Assets/") != std::string::npos || path.find("/DataFile/") != std::string::npos;
        });
    }

    std::string FileAt(const std::string& name) const { return m_release.PathOf(Platform(), name); }
    std::string VersionFileAt() const { return Testing::Release::Folder(Platform()) + "/version.txt"; }
    std::string ManifestAt() const { return m_release.FilesFolder(Platform()) + "/server_versions.bytes"; }

    Testing::Release m_release{kRelease};
    Testing::UpdateDriver m_driver{{}};
};

// Four transfers run at once, the others wait for a free one; a replaced file in use reloads the game, after
// which the machine neither asks for the version again nor downloads anything more.
TEST_F(DownloadMgrThreadTest, AnUpdateOfSixFilesRunsFourAtOnceAndEndsInOneReload) {
    PackageDataFile("units.bytes", Content('u'));
    m_release.AddDataFile("units.bytes", Content('U'), true);
    m_release.AddDataFile("a.bytes", Content('a'), true);
    m_release.AddDataFile("b.bytes", Content('b'), true);
    for (const char* name : {"c.asset", "d.asset", "e.asset"})
        m_release.AddBundle(name, Content(name[0]), true);
    m_driver.onEvent = [this](const std::string& event) {
        if (event == "ShowUpdateUI")
            m_server.Hold();
    };
    std::vector<float> progress;
    DownloadMgr::instance().OnProgressChanged = [&progress](float megabytes) {
        progress.push_back(megabytes);
    };
    StartUpdate();

    ASSERT_TRUE(StepUntil([this] { return FilesAsked() == 4; }));
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(FilesAsked(), 4) << "A fifth waits for a free context";
    m_server.Release();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(),
                ElementsAre("ShowUpdateUI", "DownloadComplete", "logout ReloadGame", "NoNeedToDownload"));
    EXPECT_THAT(m_driver.Events(), testing::IsSupersetOf({"SetVersionText V.1.00001.0.0.0.d m_lblVersion",
                                                          "SetVersionText V.1.00001.0.0.0.d LblVersion"}));
    std::vector<std::string> expected = {VersionFileAt(), ManifestAt()};
    for (const char* name : {"units.bytes", "a.bytes", "b.bytes", "c.asset", "d.asset", "e.asset"}) {
        expected.push_back(FileAt(name));
        EXPECT_EQ(m_persistent.Read(name), m_release.Of(name)) << name;
        EXPECT_FALSE(std::filesystem::exists(DataPath(name) + ".part")) << name;
    }
    EXPECT_THAT(PathsRequested(), testing::UnorderedElementsAreArray(expected));

    // The installed manifest now describes the release, and the next start uses the downloads.
    const Config::CfgPackageVersion installed = ReadManifest(DataPath("local_versions.bytes"));
    EXPECT_EQ(installed.ver(), kRelease);
    ASSERT_THAT(installed.datafiletable(), SizeIs(3));
    for (const Config::CfgDataFile& row : installed.datafiletable()) {
        EXPECT_TRUE(row.indata() && !row.instream()) << row.dataname();
        EXPECT_EQ(row.md5(), XUtils::md5(m_release.Of(row.dataname())));
    }
    ASSERT_THAT(installed.bundletable(), SizeIs(4));
    for (const Config::CfgAssetBundle& row : installed.bundletable() | std::views::drop(1))
        EXPECT_TRUE(row.indata() && row.length() == 3000 && !row.hashcode().empty()) << row.bundlename();
    EXPECT_EQ(ABMgr::instance().GetLocalVersionFile()->ver(), kRelease);

    const DownloadMgr& machine = DownloadMgr::instance();
    EXPECT_TRUE(machine.IsHotfixFinished());
    EXPECT_FALSE(machine.HasNewVersion());
    EXPECT_FLOAT_EQ(machine.GetHotfixFileSize(), 6 * 3000 / 1048576.0f);
    ASSERT_THAT(progress, Not(IsEmpty()));
    EXPECT_THAT(progress, Each(AllOf(testing::Ge(0.0f), testing::Le(machine.GetHotfixFileSize()))));
}

// A logout ends the download at once, with a file still waiting for a free context; the next start asks the
// server again and fetches the files, and the transfers that the logout stopped change nothing.
TEST_F(DownloadMgrThreadTest, ALogoutEndsTheDownloadAndTheNextStartTakesItUp) {
    const std::vector<std::string> names = {"a.bytes", "b.bytes", "c.bytes", "d.bytes", "e.bytes"};
    for (const std::string& name : names)
        m_release.AddDataFile(name, Content(name[0]), true);
    int offers = 0;
    m_driver.onEvent = [&](const std::string& event) {
        if (event == "ShowUpdateUI" && ++offers == 1)
            m_server.Hold();
    };
    StartUpdate();
    ASSERT_TRUE(StepUntil([this] { return FilesAsked() == 4; }));
    XInterface::LogoutGame(LogoutReason::TouchExit);
    ASSERT_TRUE(StepUntil([this] { return std::ranges::count(m_driver.Events(), "logout TouchExit") == 1; }));
    m_server.Release();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "logout TouchExit", "ShowUpdateUI",
                                            "DownloadComplete", "NoNeedToDownload"));
    EXPECT_EQ(std::ranges::count(PathsRequested(), VersionFileAt()), 2);
    EXPECT_EQ(FilesAsked(), 4 + 5);
    for (const std::string& name : names)
        EXPECT_EQ(m_persistent.Read(name), Content(name[0])) << name;
    EXPECT_EQ(ReadManifest(DataPath("local_versions.bytes")).ver(), kRelease);
}

// A file that never verifies keeps failing, the player cancels, and the installed manifest keeps its version,
// so that the next start of the client offers the file again, and fetches nothing else.
TEST_F(DownloadMgrThreadTest, ACorruptFileFailsAfterItsRetriesAndIsOfferedAgainAtTheNextStart) {
    m_release.AddDataFile("a.bytes", Content('a'), true);
    m_release.AddDataFile("broken.bytes", Content('b'), true);
    m_release.Send("broken.bytes", Content('B'));
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadFail", "NoNeedToDownload"));
    EXPECT_THAT(std::ranges::count(PathsRequested(), FileAt("broken.bytes")), 3);
    EXPECT_THAT(m_log.TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr("MD5校验失败"))));
    EXPECT_FALSE(std::filesystem::exists(DataPath("broken.bytes")));
    const Config::CfgPackageVersion installed = ReadManifest(DataPath("local_versions.bytes"));
    EXPECT_EQ(installed.ver(), kInstalled);
    ASSERT_THAT(installed.datafiletable(), SizeIs(1));
    EXPECT_EQ(installed.datafiletable(0).dataname(), "a.bytes");

    m_release.Send("broken.bytes", Content('b'));
    const size_t before = m_server.Requests().size();
    const Testing::ProgramResult next = Testing::RunProgram(
        "zorlo-update-probe", {"--packaged", m_packaged.Path(), "--data", m_persistent.Path()});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_THAT(next.output,
                AllOf(HasSubstr("point: ShowUpdateUI\n"), HasSubstr("point: DownloadComplete\n")));
    const std::vector<std::string> paths = PathsRequested();
    const std::vector<std::string> files(paths.begin() + static_cast<std::ptrdiff_t>(before), paths.end());
    EXPECT_THAT(files, Contains(FileAt("broken.bytes")).Times(1));
    EXPECT_THAT(files, Not(Contains(FileAt("a.bytes"))));
    EXPECT_EQ(m_persistent.Read("broken.bytes"), Content('b'));
    EXPECT_EQ(ReadManifest(DataPath("local_versions.bytes")).ver(), kRelease);
}

// A run that replaced a file in use and then failed, and that the player let go, leaves the game on the old
// tables: the later run that brings the rest reloads the game, though it replaces nothing itself.
TEST_F(DownloadMgrThreadTest, ARunAfterACancelledOneThatReplacedAFileReloadsTheGame) {
    PackageDataFile("units.bytes", Content('u'));
    m_release.AddDataFile("units.bytes", Content('U'), true);
    m_release.AddDataFile("broken.bytes", Content('b'), true);
    m_release.Send("broken.bytes", Content('B'));
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());
    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadFail", "NoNeedToDownload"));
    EXPECT_EQ(m_persistent.Read("units.bytes"), Content('U'));
    m_log.TakeErrors();

    // The player enters the game, and leaves it: a logout after a login keeps the tables that were read.
    XInterface::SetIsLogin(true);
    m_release.Send("broken.bytes", Content('b'));
    XInterface::LogoutGame(LogoutReason::TouchExit);
    ASSERT_TRUE(StepUntil([this] { return std::ranges::count(WindowEvents(), "NoNeedToDownload") == 2; }));

    EXPECT_THAT(WindowEvents(),
                ElementsAre("ShowUpdateUI", "DownloadFail", "NoNeedToDownload", "logout TouchExit",
                            "ShowUpdateUI", "DownloadComplete", "logout ReloadGame", "NoNeedToDownload"));
    EXPECT_EQ(m_persistent.Read("broken.bytes"), Content('b'));
    EXPECT_EQ(ReadManifest(DataPath("local_versions.bytes")).ver(), kRelease);
}

// The names come from the server: those that would leave the data folder, or name none, are not fetched and
// count as failed.
TEST_F(DownloadMgrThreadTest, FileNamesThatLeaveTheDataFolderWriteNothingAndFail) {
    const std::string escaped = std::filesystem::path(m_persistent.Path()).filename().string() + "-escaped";
    const std::vector<std::string> names = {"../" + escaped, "a/../../" + escaped, "/" + escaped, ""};
    for (const std::string& name : names)
        m_release.AddDataFile(name, "x", true);
    m_release.AddDataFile("good.bytes", Content('g'), true);
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadFail", "NoNeedToDownload"));
    std::vector<testing::Matcher<std::string>> refusals;
    for (const std::string& name : names)
        refusals.push_back(HasSubstr("Refused the file name '" + name + "'"));
    EXPECT_THAT(m_log.TakeErrors(), testing::UnorderedElementsAreArray(refusals));
    EXPECT_THAT(PathsRequested(), ElementsAre(VersionFileAt(), ManifestAt(), FileAt("good.bytes")));
    EXPECT_EQ(m_persistent.Read("good.bytes"), Content('g'));
    const std::filesystem::path above = std::filesystem::path(m_persistent.Path()).parent_path() / escaped;
    EXPECT_FALSE(std::filesystem::exists(above));
    EXPECT_FALSE(std::filesystem::exists(DataPath(escaped)));
}

// The installed file is replaced only by a verified download: one that cannot be written leaves it alone.
TEST_F(DownloadMgrThreadTest, AFailedWriteKeepsTheInstalledFile) {
    InstallEarlierUnits();
    std::filesystem::create_directory(DataPath("units.bytes.part"));  // In the way of every write.
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadFail", "NoNeedToDownload"));
    EXPECT_THAT(m_log.TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr("Cannot write"))));
    EXPECT_EQ(m_persistent.Read("units.bytes"), Content('u'));
    EXPECT_EQ(ReadManifest(DataPath("local_versions.bytes")).ver(), "1.00001.5.0.0.d");
}

// The files that the device never had come after the update, one at a time and in the asset-file table's
// order; a load that waits for one of them moves its bundle forward.
TEST_F(DownloadMgrThreadTest, ALoadOfASecondPackageAssetMovesItsBundleForwardAndCompletes) {
    Testing::LoadConfig(std::string(kDownloadParameters) + R"(
        CfgAssetFileList: [{Id: 1 FileName: "mid.asset" DownloadPriority: 5},
                           {Id: 2 FileName: "near.asset" DownloadPriority: 2}])");
    const auto bundle = [](const char* path) { return Testing::BundleOf({{path, R"({"components": []})"}}); };
    m_release.AddDataFile("d1.bytes", Content('d'), false);
    m_release.AddBundle("near.asset", bundle("units/Near.prefab"), false, {"units/Near.prefab"});
    m_release.AddBundle("far.asset", bundle("units/Far.prefab"), false, {"units/Far.prefab"});
    m_release.AddBundle("mid.asset", bundle("units/Mid.prefab"), false, {"units/Mid.prefab"});
    m_driver.onEvent = [this](const std::string& event) {
        if (event == "NoNeedToDownload")
            m_server.Hold();  // Before the first file of the second package is asked for.
    };
    StartUpdate();
    ASSERT_TRUE(StepUntil([this] { return m_server.Requests().size() == 3; }));
    EXPECT_EQ(m_server.Requests().back().path, FileAt("near.asset"));

    ABMgr::Slot far = std::make_shared<TaskResult>();
    XInterface::StartTask(Assets().LoadAssetAsync<Engine::SceneObject>("units/Far", far));
    m_server.Release();
    ASSERT_TRUE(StepUntil([&] { return far->GetResult<Handle<Engine::SceneObject>>() || far->IsError(); }));
    ASSERT_TRUE(StepUntil([] { return !DownloadMgr::instance().IsDownloadingSecondPackage(); }));

    EXPECT_FALSE(far->IsError()) << far->Error;
    EXPECT_THAT(PathsRequested(), ElementsAre(VersionFileAt(), ManifestAt(), FileAt("near.asset"),
                                              FileAt("far.asset"), FileAt("mid.asset"), FileAt("d1.bytes")));
    EXPECT_THAT(WindowEvents(), ElementsAre("NoNeedToDownload"));
    const Config::CfgPackageVersion installed = ReadManifest(DataPath("local_versions.bytes"));
    EXPECT_EQ(installed.ver(), kRelease);
    EXPECT_THAT(installed.bundletable(), SizeIs(4));
}

// The progress shown never passes the size of the download, even while a server sends more than it lists.
TEST_F(DownloadMgrThreadTest, TheProgressNeverPassesTheDownloadsSize) {
    m_release.AddDataFile("long.bytes", Content('l'), true);
    m_release.Send("long.bytes", Content('l', 30000));
    std::vector<float> progress;
    DownloadMgr::instance().OnProgressChanged = [&progress](float megabytes) {
        progress.push_back(megabytes);
    };
    // Slow enough that frames see the transfer go on.
    m_release.Serve(m_server, Platform(), 1024, std::chrono::milliseconds(1));
    m_server.Start();
    StartUpdate(false);
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadFail", "NoNeedToDownload"));
    EXPECT_THAT(m_log.TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr("文件大小不符"))));
    const float size = DownloadMgr::instance().GetHotfixFileSize();
    EXPECT_FLOAT_EQ(size, 3000 / 1048576.0f);
    EXPECT_THAT(progress, Contains(testing::Gt(0.0f)));
    EXPECT_THAT(progress, Each(testing::Le(size)));
}

// A replaced file reloads the game, and the file that the device never had follows after the reload: it is
// recorded in the installed manifest that the asset manager read anew, the one in use.
TEST_F(DownloadMgrThreadTest, TheSecondPackageAfterAReloadIsRecordedInTheManifestInUse) {
    PackageDataFile("units.bytes", Content('u'));
    m_release.AddDataFile("units.bytes", Content('U'), true);
    m_release.AddDataFile("later.bytes", Content('l'), false);
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(),
                ElementsAre("ShowUpdateUI", "DownloadComplete", "logout ReloadGame", "NoNeedToDownload"));
    EXPECT_EQ(m_persistent.Read("later.bytes"), Content('l'));
    const std::shared_ptr<Config::CfgPackageVersion>& inUse = ABMgr::instance().GetLocalVersionFile();
    ASSERT_TRUE(inUse);
    for (const Config::CfgPackageVersion& installed :
         {*inUse, ReadManifest(DataPath("local_versions.bytes"))}) {
        EXPECT_EQ(installed.ver(), kRelease);
        std::vector<std::string> names;
        for (const Config::CfgDataFile& row : installed.datafiletable()) {
            names.push_back(row.dataname());
            EXPECT_TRUE(row.indata() && !row.instream()) << row.dataname();
        }
        EXPECT_THAT(names, ElementsAre("units.bytes", "later.bytes"));
    }
}

// A server's manifest that lists a file twice is refused as one that does not read, in one line that names
// the file; nothing is fetched and the game starts as it is.
TEST_F(DownloadMgrThreadTest, AServersManifestThatListsAFileTwiceIsRefused) {
    m_release.AddDataFile("a.bytes", Content('a'), true);
    m_release.AddDataFile("b.bytes", Content('b'), true);
    m_release.AddDataFile("a.bytes", Content('a'), true);
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("NoNeedToDownload"));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("InitWebData Fail " + m_server.Url(ManifestAt())),
                                  HasSubstr("'a.bytes'"))));
    EXPECT_THAT(PathsRequested(), ElementsAre(VersionFileAt(), ManifestAt()));
    EXPECT_FALSE(std::filesystem::exists(DataPath("server_versions.bytes")));
}

// A stored manifest that lists a file twice is dropped as one that does not read, with one line that names
// the file, and the server's is fetched anew: both when the installation is of the server's release and when
// it is older.
class DownloadMgrStoredManifestThreadTest : public DownloadMgrThreadTest,
                                            public testing::WithParamInterface<const char*> {};

TEST_P(DownloadMgrStoredManifestThreadTest, ThatListsAFileTwiceIsFetchedAnew) {
    // An earlier update installed this version and stored the server's manifest, damaged since.
    Config::CfgPackageVersion earlier = m_manifest;
    earlier.set_ver(GetParam());
    Save(m_persistent, "local_versions.bytes", earlier);
    m_release.AddDataFile("a.bytes", Content('a'), false);
    Config::CfgPackageVersion stored = m_release.manifest;
    *stored.add_datafiletable() = stored.datafiletable(0);
    Save(m_persistent, "server_versions.bytes", stored);
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr(DataPath("server_versions.bytes")), HasSubstr("'a.bytes'"))));
    EXPECT_THAT(PathsRequested(), ElementsAre(VersionFileAt(), ManifestAt(), FileAt("a.bytes")));
    EXPECT_THAT(WindowEvents(), ElementsAre("NoNeedToDownload"));
    EXPECT_EQ(m_persistent.Read("a.bytes"), Content('a'));
    EXPECT_THAT(ReadManifest(DataPath("server_versions.bytes")).datafiletable(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(, DownloadMgrStoredManifestThreadTest, testing::Values(kRelease, "1.00001.5.0.0.d"),
                         [](const auto& test) { return test.index == 0 ? "OfTheRelease" : "Older"; });

// Without the version file or the server's manifest there is nothing to be had, and the game starts as it is.
class OfflineDownloadMgrThreadTest : public DownloadMgrThreadTest,
                                     public testing::WithParamInterface<bool> {};

TEST_P(OfflineDownloadMgrThreadTest, ThereIsNoNeedToDownloadAndTheMachineFinishes) {
    const bool servesVersion = GetParam();
    if (servesVersion) {
        m_server.File(VersionFileAt(), R"({"version": ")" + std::string(kRelease) +
                                           R"(", "forceInstallMaxVersion": "0.00000.0.0.0.d"})");
        m_server.Start();
    }
    StartUpdate(false);
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(WindowEvents(), ElementsAre("NoNeedToDownload"));
    const std::string failure = servesVersion ? "InitWebData Fail " + m_server.Url(ManifestAt())
                                              : "InitWebCfg Fail " + m_server.Url(VersionFileAt());
    EXPECT_THAT(m_log.TakeErrors(), AllOf(SizeIs(2), Contains(HasSubstr(failure))));
    EXPECT_EQ(DownloadMgr::instance().HasNewVersion(), servesVersion);
    EXPECT_FALSE(std::filesystem::exists(DataPath("local_versions.bytes")));
}

INSTANTIATE_TEST_SUITE_P(, OfflineDownloadMgrThreadTest, testing::Bool(), [](const auto& test) {
    return test.param ? "WithoutTheManifest" : "WithoutAServer";
});

// An application older than the server accepts has to be installed anew: the window is shown, and no update
// is listed.
TEST_F(DownloadMgrThreadTest, AForcedInstallationShowsTheWindowAndListsNoUpdate) {
    m_release.forceInstallMaxVersion = "2.00000.0.0.0.d";
    m_release.AddDataFile("a.bytes", Content('a'), true);
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    const DownloadMgr& machine = DownloadMgr::instance();
    EXPECT_TRUE(machine.NeedInstallNewPackage());
    EXPECT_FALSE(machine.HasNewVersion());
    EXPECT_EQ(machine.GetTotalFileSize(), 0);
    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "NoNeedToDownload"));
}

class LowMemoryDownloadMgrThreadTest : public DownloadMgrThreadTest {
protected:
    LowMemoryDownloadMgrThreadTest() : DownloadMgrThreadTest(Memory::Low) {}
};

// A device low on memory asks the player, and then restarts the application instead of reloading.
TEST_F(LowMemoryDownloadMgrThreadTest, ReplacedFilesRestartTheApplicationAfterAskingThePlayer) {
    PackageDataFile("units.bytes", Content('u'));
    m_release.AddDataFile("units.bytes", Content('U'), true);
    StartUpdate();
    int restarts = 0;
    ASSERT_TRUE(StepUntil([&] {
        DownloadMgr::instance().SetRestartApp([&restarts] { ++restarts; });
        return restarts == 1;
    }));
    EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadComplete", "ShowUpdateUI"));
    EXPECT_TRUE(DownloadMgr::instance().IsHotfixFinished());
    EXPECT_EQ(m_persistent.Read("units.bytes"), Content('U'));
}

/// An earlier update installed "units.bytes" in the data folder; the release replaces it.
class DownloadMgrAgainstABadServerThreadTest : public DownloadMgrThreadTest {
protected:
    DownloadMgrAgainstABadServerThreadTest() { InstallEarlierUnits(); }

    /// What the device holds when the player is told that the update failed.
    struct Records {
        std::string installed;
        std::optional<std::string> partial;
        std::string manifestVersion;
        std::vector<std::string> manifestNames;
    };

    Records Look() const {
        const Config::CfgPackageVersion manifest = ReadManifest(DataPath("local_versions.bytes"));
        Records records{m_persistent.Read("units.bytes"), std::nullopt, manifest.ver(), {}};
        if (std::filesystem::exists(DataPath("units.bytes.part")))
            records.partial = m_persistent.Read("units.bytes.part");
        for (const Config::CfgDataFile& row : manifest.datafiletable())
            records.manifestNames.push_back(row.dataname());
        return records;
    }

    /// The update that the later good run has finished.
    void ExpectTheReleaseInstalled() const {
        EXPECT_EQ(m_persistent.Read("units.bytes"), Content('U'));
        EXPECT_FALSE(std::filesystem::exists(DataPath("units.bytes.part")));
        EXPECT_EQ(ReadManifest(DataPath("local_versions.bytes")).ver(), kRelease);
    }
};

using Misbehaviour = Testing::LoopbackServer::Misbehaviour;

struct BadFileServer {
    const char* name;
    Misbehaviour how;
    /// A recent partial download of the release lies beside the installed file, 1000 bytes of it.
    bool hasPartial;
    /// The update fails after three attempts; otherwise a later attempt succeeds.
    bool fails;
    /// In the line of each failed attempt.
    const char* error;
    /// What a failed update leaves for a resume: a prefix of the file of this length, or nothing.
    size_t prefixLeft;

    friend void PrintTo(const BadFileServer& bad, std::ostream* out) { *out << bad.name; }
};

class DownloadMgrBadFileServerThreadTest : public DownloadMgrAgainstABadServerThreadTest,
                                           public testing::WithParamInterface<BadFileServer> {};

// A server that misbehaves while it sends a file costs attempts, each stopped at the file's size or after the
// idle time-out, and ends in a failure told to the player, or a retry that succeeds; the installed file and
// its record stay whole, and nothing on disk passes the file's size. Once the server behaves, the player's
// retry finishes the update, resuming what a failure left.
TEST_P(DownloadMgrBadFileServerThreadTest, EndsInAToldFailureOrARetryAndALaterRunFinishes) {
    const BadFileServer& bad = GetParam();
    if (bad.hasPartial)
        m_persistent.Write("units.bytes.part", Content('U').substr(0, 1000));
    m_release.Misbehave("units.bytes", bad.how);
    std::optional<Records> atFailure;
    int64_t askedAtFailure = 0;
    m_driver.onEvent = [&](const std::string& event) {
        if (event != "DownloadFail" || atFailure)
            return;
        atFailure = Look();
        askedAtFailure = FilesAsked();
        m_release.Misbehave("units.bytes", std::nullopt);
        m_server.EndStalls();
        m_driver.answers.retry = true;
    };
    StartUpdate();
    uintmax_t largestPartial = 0;
    const double start = Engine::Time::RealSeconds();
    ASSERT_TRUE(StepUntil(
        [&] {
            std::error_code missing;
            if (const uintmax_t size = std::filesystem::file_size(DataPath("units.bytes.part"), missing);
                !missing)
                largestPartial = std::max(largestPartial, size);
            return m_driver.IsDone();
        },
        8000));

    // Three attempts, each followed by its pause, none waiting longer than the idle time-out.
    EXPECT_LT(Engine::Time::RealSeconds() - start, 3 * (XDownload::kIdleTimeoutMS / 1000 + 1) + 3);
    EXPECT_LE(largestPartial, 3000u);
    const std::vector<std::string> errors = m_log.TakeErrors();
    if (bad.fails) {
        EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadFail", "ShowUpdateUI",
                                                "DownloadComplete", "logout ReloadGame", "NoNeedToDownload"));
        ASSERT_TRUE(atFailure);
        EXPECT_EQ(askedAtFailure, 3);
        EXPECT_THAT(errors,
                    AllOf(SizeIs(3), Each(AllOf(HasSubstr("Download " + m_server.Url(FileAt("units.bytes"))),
                                                HasSubstr(bad.error)))));
        EXPECT_EQ(atFailure->installed, Content('u'));
        EXPECT_EQ(atFailure->manifestVersion, kEarlier);
        EXPECT_THAT(atFailure->manifestNames, ElementsAre("units.bytes"));
        if (bad.prefixLeft > 0)
            EXPECT_EQ(atFailure->partial, Content('U').substr(0, bad.prefixLeft));
        else
            EXPECT_FALSE(atFailure->partial);
        // The good run resumes what is left.
        const std::vector<Seen> seen = m_server.Requests();
        EXPECT_EQ(seen.back().range,
                  bad.prefixLeft > 0 ? "bytes=" + std::to_string(bad.prefixLeft) + "-" : "");
    } else {
        EXPECT_THAT(WindowEvents(),
                    ElementsAre("ShowUpdateUI", "DownloadComplete", "logout ReloadGame", "NoNeedToDownload"));
        EXPECT_THAT(errors, ElementsAre(HasSubstr(bad.error)));
    }
    ExpectTheReleaseInstalled();
}

INSTANTIATE_TEST_SUITE_P(
    , DownloadMgrBadFileServerThreadTest,
    testing::Values(
        BadFileServer{"StreamsWithoutEnd", Misbehaviour::EndlessStream, false, true, "文件大小不符", 0},
        BadFileServer{"SendsTwiceTheFile", Misbehaviour::LongerBody, false, true, "文件大小不符", 0},
        BadFileServer{"SendsHalfAndEnds", Misbehaviour::ShorterBody, false, true, "文件大小不符", 0},
        // Half, then three quarters, then seven eighths of the file have come.
        BadFileServer{"ClosesHalfway", Misbehaviour::ClosesHalfway, false, true, "bytes remaining to read",
                      2625},
        BadFileServer{"StallsHalfway", Misbehaviour::Stall, false, true, "No answer for 10000 ms", 2625},
        BadFileServer{"IgnoresTheRange", Misbehaviour::IgnoresRange, true, false, "文件大小不符", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The installed manifest that cannot be written, as on a full disk, after a file or at the end: the update
// has failed, and the player is told so and never that it is complete; the files and the manifest on disk
// stay as they were, and the retry, once the disk has room, finishes the update.
class DownloadMgrFullDiskThreadTest : public DownloadMgrAgainstABadServerThreadTest,
                                      public testing::WithParamInterface<bool> {};

TEST_P(DownloadMgrFullDiskThreadTest, AManifestThatCannotBeWrittenFailsTheUpdateAndTheRetryFinishesIt) {
    const bool atTheEnd = GetParam();
    const std::string obstacle = DataPath("local_versions.bytes.writing");
    std::optional<Records> atFailure;
    m_driver.onEvent = [&](const std::string& event) {
        if (event == (atTheEnd ? "DownloadComplete" : "ShowUpdateUI") && !atFailure)
            std::filesystem::create_directory(obstacle);  // In the way of every write.
        if (event == "DownloadFail" && !atFailure) {
            atFailure = Look();
            std::filesystem::remove(obstacle);
            m_driver.answers.retry = true;
        }
    };
    StartUpdate();
    ASSERT_TRUE(RunUntilDone());

    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("local_versions.bytes")));
    if (atTheEnd)
        EXPECT_THAT(WindowEvents(), ElementsAre("ShowUpdateUI", "DownloadComplete", "DownloadFail",
                                                "logout ReloadGame", "NoNeedToDownload"));
    else
        EXPECT_THAT(WindowEvents(),
                    ElementsAre("ShowUpdateUI", "DownloadFail", "logout ReloadGame", "NoNeedToDownload"));
    ASSERT_TRUE(atFailure);
    EXPECT_EQ(atFailure->manifestVersion, kEarlier);
    EXPECT_THAT(atFailure->manifestNames, ElementsAre("units.bytes"));
    ExpectTheReleaseInstalled();
}

INSTANTIATE_TEST_SUITE_P(, DownloadMgrFullDiskThreadTest, testing::Bool(),
                         [](const auto& test) { return test.param ? "AtTheEnd" : "AfterAFile"; });

struct BadListServer {
    const char* name;
    /// Release::kVersionFile or Release::kManifest.
    const char* resource;
    Misbehaviour how;
    /// In the lines of the failure.
    const char* error;

    friend void PrintTo(const BadListServer& bad, std::ostream* out) { *out << bad.name; }
};

class DownloadMgrBadListServerThreadTest : public DownloadMgrAgainstABadServerThreadTest,
                                           public testing::WithParamInterface<BadListServer> {};

// A version file or a manifest that does not come whole, or not in time, leaves the game as it is installed,
// after a bounded wait and in a bounded memory; the next start, against a server that behaves again, finishes
// the update.
TEST_P(DownloadMgrBadListServerThreadTest, LeavesTheGameAsInstalledAndTheNextStartUpdates) {
    const BadListServer& bad = GetParam();
    const bool isVersionFile = bad.resource == std::string(Testing::Release::kVersionFile);
    m_release.Misbehave(bad.resource, bad.how);
    StartUpdate();
    const double start = Engine::Time::RealSeconds();
    ASSERT_TRUE(RunUntilDone());

    // What streams without end is bounded by the cap, in bytes; a stall by the idle time-out.
    if (bad.how == Misbehaviour::Stall) {
        EXPECT_LT(Engine::Time::RealSeconds() - start, DownClient::kTimeoutMS / 1000 + 1);
    }
    EXPECT_THAT(WindowEvents(), ElementsAre("NoNeedToDownload"));
    const std::string failure = isVersionFile ? "InitWebCfg Fail " + m_server.Url(VersionFileAt())
                                              : "InitWebData Fail " + m_server.Url(ManifestAt());
    EXPECT_THAT(m_log.TakeErrors(), AllOf(Contains(HasSubstr(failure)), Contains(HasSubstr(bad.error))));
    EXPECT_EQ(FilesAsked(), 0);
    EXPECT_EQ(m_persistent.Read("units.bytes"), Content('u'));
    EXPECT_EQ(ReadManifest(DataPath("local_versions.bytes")).ver(), kEarlier);
    EXPECT_FALSE(std::filesystem::exists(DataPath("server_versions.bytes")));

    m_release.Misbehave(bad.resource, std::nullopt);
    m_server.EndStalls();
    XInterface::LogoutGame(LogoutReason::TouchExit);
    ASSERT_TRUE(StepUntil([this] { return std::ranges::count(m_driver.Events(), "NoNeedToDownload") == 2; }));

    EXPECT_THAT(WindowEvents(), ElementsAre("NoNeedToDownload", "logout TouchExit", "ShowUpdateUI",
                                            "DownloadComplete", "logout ReloadGame", "NoNeedToDownload"));
    ExpectTheReleaseInstalled();
}

INSTANTIATE_TEST_SUITE_P(
    , DownloadMgrBadListServerThreadTest,
    testing::Values(BadListServer{"AnEndlessVersionFile", Testing::Release::kVersionFile,
                                  Misbehaviour::EndlessStream, "longer than 33554432 bytes"},
                    BadListServer{"AStalledVersionFile", Testing::Release::kVersionFile, Misbehaviour::Stall,
                                  "No answer for 3000 ms"},
                    BadListServer{"AVersionFileCutHalfway", Testing::Release::kVersionFile,
                                  Misbehaviour::ClosesHalfway, "bytes remaining to read"},
                    BadListServer{"AHalfVersionFile", Testing::Release::kVersionFile,
                                  Misbehaviour::ShorterBody, "The version file is no JSON object."},
                    BadListServer{"ADeepVersionFile", Testing::Release::kVersionFile, Misbehaviour::NestsDeep,
                                  "The version file is no JSON object."},
                    BadListServer{"AnEndlessManifest", Testing::Release::kManifest,
                                  Misbehaviour::EndlessStream, "longer than 33554432 bytes"},
                    BadListServer{"AStalledManifest", Testing::Release::kManifest, Misbehaviour::Stall,
                                  "No answer for 3000 ms"},
                    BadListServer{"AManifestCutHalfway", Testing::Release::kManifest,
                                  Misbehaviour::ClosesHalfway, "bytes remaining to read"},
                    BadListServer{"AHalfManifest", Testing::Release::kManifest, Misbehaviour::ShorterBody,
                                  "cut short"},
                    BadListServer{"ATricklingManifest", Testing::Release::kManifest, Misbehaviour::Trickles,
                                  "Less than 1024 bytes a second for 30000 ms"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace Zorlo
