/*
 * Checks whether the asset manager runs on the packaged installation or on the downloaded one. The
 * tests lay manifests and files in two folders, m_packaged and m_persistent, then call Start or
 * Init and read the choice back from ABPath's inStream, from the manager's version files and from
 * what loads. Expected error lines are taken with ExpectErrors, which makes a damaged or absent
 * file visible even when the start succeeds. The manager and ABPath are shared by the starts
 * within a test, so a start that follows a successful one comes after ClearOnlyFromEngine or a
 * logout.
 */
#include <filesystem>

#include "AssetsFixture.h"
#include "assets/ABMgr_Server.h"
#include "assets/ABPath.h"
#include "assets/ManifestLimits.h"
#include "assets/registry/XBundle.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/platform/Device.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {
namespace {

using namespace testing;
using Testing::Trace;

constexpr const char* kLocal = "local_versions.bytes";
constexpr const char* kServer = "server_versions.bytes";
constexpr const char* kOlder = "1.00002.2.9.9.date";
constexpr const char* kNewer = "1.00002.4.0.0.date";

class InstallationTest : public Testing::AssetsFixture {
protected:
    // Copies the packaged manifest as it stands at the call and changes only the version. Rows and
    // resource address therefore match the package until a test alters them, and changes made to
    // m_manifest afterwards do not reach the copy.
    Manifest Downloaded(const std::string& version) const {
        Manifest manifest = m_manifest;
        manifest.set_ver(version);
        return manifest;
    }

    // Lists the top level only, so "voices/hello" shows up as "voices". The iterator promises no
    // order, and callers have to match without one.
    Trace DataFolder() const {
        Trace names;
        for (const auto& entry : std::filesystem::directory_iterator(m_persistent.Path()))
            names.push_back(entry.path().filename());
        return names;
    }

    // The word "none" keeps a missing answer apart from an empty file, which would give an empty
    // text.
    static std::string TextOf(const std::optional<Bytes>& bytes) {
        return bytes ? std::string(AsText(*bytes)) : "none";
    }
};

TEST_F(InstallationTest, AFreshInstallationStartsOnceAndWarmsUpItsShaders) {
    Trace compiled;
    // Set before the start so that a warm-up during it is recorded.
    Engine::ShaderVariantCollection::SetCompiler(
        [&](const auto& variant) { compiled.push_back(variant.shader); });
    Start();
    EXPECT_TRUE(ABPath::instance().inStream());
    EXPECT_EQ(Assets().GetPackageVersion().ToString(), m_manifest.ver());
    Assets().ClearCache(true);
    EXPECT_THAT(Engine::ResourceBundle::AllOpen(), SizeIs(1));

    // With the packaged manifest gone, a start from scratch would fail. That Init still answers
    // true shows that the logout did not undo the first start.
    std::filesystem::remove(m_packaged / kLocal);
    XInterface::LogoutModulesOnlyFromEngine();
    EXPECT_EQ(Init(), true);
    // A single entry after two calls of Init: the second one compiled nothing again.
    EXPECT_THAT(compiled, ElementsAre("Lit"));
}

TEST_F(InstallationTest, ANewerDownloadIsUsedAndMergedWithTheServersManifest) {
    PackageUnits();
    Manifest local = Downloaded(kNewer);
    local.add_bundletable()->set_bundlename("hero.asset");
    // The last row is the one added just above. The flag marks its file as lying in the data
    // folder.
    local.mutable_bundletable()->rbegin()->set_indata(true);
    Save(m_persistent, kLocal, local);
    m_persistent.Write("hero.asset", Testing::BundleOf({{"Hero.prefab", "{}"}}));

    Manifest server;
    *server.add_bundletable() = RowOf("horse.asset", {{"Horse.prefab", ""}});
    *server.add_bundletable() = RowOf("hero.asset", {{"Hero.prefab", ""}}, {"shared.asset"});
    // Both server rows claim to be in the package. For hero that is wrong on this device, since
    // its installed row has only the data flag, and the merge has to correct it.
    for (Row& row : *server.mutable_bundletable()) {
        row.set_instream(true);
        row.set_hashcode("server's");
    }
    Save(m_persistent, kServer, server);
    Start();

    EXPECT_FALSE(ABPath::instance().inStream());
    EXPECT_EQ(Assets().GetLocalVersionFile()->ver(), kNewer);
    EXPECT_EQ(Assets().GetPackageVersion().ToString(), m_manifest.ver());
    // Row 1 is hero: the hash comes from the server, the place of the file from the installed
    // manifest.
    EXPECT_FALSE(Assets().GetServerVersionFile()->bundletable(1).instream());
    EXPECT_EQ(Assets().ParseAssetPath("hero")->Bundle->HashCode, "server's");
    EXPECT_TRUE(LoadTemplate("hero"));
    // The dependency is named only in the server's row for hero, and it is opened before the
    // bundle that needs it.
    EXPECT_THAT(OpenBundles(), ElementsAre("shared.asset", "hero.asset"));
    EXPECT_TRUE(LoadTemplate("flag"));
    // Horse is listed by the server but was written to neither folder, so its load fails with an
    // error instead of opening a bundle.
    EXPECT_FALSE(LoadTemplate("horse"));
    ExpectErrors({"horse.asset尚未下载完成"});
}

TEST_F(InstallationTest, DownloadsAreWipedOnlyWhenThePackageHasOvertakenThem) {
    m_persistent.Write("voices/hello", "sound");
    m_persistent.Write("_debug.txt", "log");
    // The two middle cases share a version that does not outrank the package's, and the resource
    // address alone decides: another address wipes the downloads, the same one keeps them unused.
    // A newer version is used whatever its address.
    const struct {
        std::string version, resUrl;
        bool isWiped, isInUse;
    } cases[] = {
        {kOlder, m_manifest.resurl(), true, false},
        {"1.00002.3.7.7.later", "http://elsewhere", true, false},
        {"1.00002.3.7.7.later", m_manifest.resurl(), false, false},
        {kNewer, "http://elsewhere", false, true},
    };
    for (const auto& [version, resUrl, isWiped, isInUse] : cases) {
        SCOPED_TRACE(version + " " + resUrl);
        Manifest local = Downloaded(version);
        local.set_resurl(resUrl);
        // The folder carries over from round to round. Writing all three files again gives every
        // case the same five entries, whether or not the round before wiped them.
        Save(m_persistent, kLocal, local);
        Save(m_persistent, kServer, local);
        m_persistent.Write("hero.asset", "bundle");
        Assets().ClearOnlyFromEngine();
        Start();

        // Two entries survive a wipe, the log and the voices folder. Without a wipe the two
        // manifests and hero.asset remain as well, which makes five.
        EXPECT_THAT(DataFolder(), AllOf(IsSupersetOf({"_debug.txt", "voices"}), SizeIs(isWiped ? 2 : 5)));
        EXPECT_EQ(ABPath::instance().inStream(), !isInUse);
        EXPECT_EQ(Assets().GetLocalVersionFile()->ver(), isInUse ? version : m_manifest.ver());
        EXPECT_EQ(Assets().GetServerVersionFile() != nullptr, isInUse);
    }
}

TEST_F(InstallationTest, OnlyTheLackOfAPackagedManifestFailsTheStartUp) {
    EXPECT_EQ(Init(), false);
    ExpectErrors({" GetStreamingAsset " + (m_packaged / kLocal) + " error File not Exists", "Init Fail"});
    // The first byte announces field 1 as a text and the second a length of 127, but four bytes
    // follow, so the parse fails. The space also ends the hex escape, which would otherwise
    // swallow the "c".
    m_packaged.Write(kLocal, "\x0a\x7f cut");
    EXPECT_EQ(Init(), false);
    ExpectErrors({m_packaged / kLocal, "Init Fail"});

    // The first sample does not parse at all. The second parses as a manifest, but the "x" in its
    // version is no number. Both are logged and the package is used instead.
    for (const std::string& damaged :
         {std::string("\x0a\x7f cut"), Downloaded("9.x.0.0.0.d").SerializeAsString()}) {
        m_persistent.Write(kLocal, damaged);
        Start();
        ExpectErrors({m_persistent / kLocal});
        EXPECT_TRUE(ABPath::instance().inStream());
        Assets().ClearOnlyFromEngine();
    }

    // Cleared before the copy is taken, so neither manifest lists the shader bundle. Its absence
    // and the unreadable server manifest are logged, and the start succeeds all the same.
    m_manifest.clear_bundletable();
    Save(m_persistent, kLocal, Downloaded(kNewer));
    m_persistent.Write(kServer, "\x0a\x7f cut");
    Start();
    ExpectErrors({m_persistent / kServer, "error path globalVariants.shadervariants"});
}

// A stored manifest of more rows than any release has is dropped before it is parsed, which would take many
// times its size, and the server's is then fetched anew; the installation starts.
TEST_F(InstallationTest, AStoredManifestPastItsLimitsIsDroppedBeforeItIsParsed) {
    Save(m_persistent, kLocal, Downloaded(kNewer));
    Manifest stored = Downloaded(kNewer);
    // The loop includes the limit itself and so stores 100001 rows, the smallest count that is
    // refused.
    for (int64_t row = 0; row <= ManifestLimits::kMaxRows; ++row)
        stored.add_datafiletable();
    Save(m_persistent, kServer, stored);
    Start();

    ExpectErrors({m_persistent / kServer + ": The manifest holds more than 100000 rows."});
    EXPECT_EQ(Assets().GetServerVersionFile(), nullptr);
    EXPECT_EQ(Assets().GetLocalVersionFile()->ver(), kNewer);
}

TEST_F(InstallationTest, DataFilesFollowTheInstallationInUse) {
    m_packaged.Write("a.bytes", "packaged a");
    m_packaged.Write("b.bytes", "packaged b");
    m_persistent.Write("a.bytes", "downloaded a");
    ABPath::instance().SetInStream(true);
    EXPECT_EQ(TextOf(Assets().LoadHotfixBytes("a.bytes")), "packaged a");

    // With the downloads in use, the data folder is asked first and the package second. The
    // answers are compared without stepping a frame, so they must arrive before the calls return.
    ABPath::instance().SetInStream(false);
    Trace heard;
    for (const char* name : {"a.bytes", "b.bytes", "c.bytes"})
        Assets().LoadHotfixBytesAsync(name, [&](const auto& bytes) { heard.push_back(TextOf(bytes)); });
    EXPECT_THAT(heard, ElementsAre("downloaded a", "packaged b", "none"));
    ExpectErrors({" GetStreamingAsset " + (m_packaged / "c.bytes") + " error File not Exists"});

    // Outside play mode the file is read from Data beside the project folder, not inside it. The
    // file written to project/any only makes that folder exist.
    Engine::Device().isPlaying = false;
    Engine::Device().dataFolder = m_packaged / "project";
    m_packaged.Write("project/any", "");
    m_packaged.Write("Data/a.bytes", "developer's a");
    EXPECT_EQ(TextOf(Assets().LoadHotfixBytes("a.bytes")), "developer's a");
}

TEST_F(InstallationTest, AddressesAreReadOnlyForFiles) {
    const std::string address = "file://" + m_packaged.Write("a.bytes", "content");
    std::string heard;
    XInterface::StartTask(
        Assets().LoadBytesAsync(address, [&](const auto& bytes) { heard = TextOf(bytes); }));
    // Unlike the hotfix loads above, this one is a task and answers only once frames are stepped.
    StepFrames();
    EXPECT_EQ(heard, "content");

    // Another scheme, a file that does not exist and an empty file all give no value: an empty
    // file counts as a failed read, not as zero bytes.
    for (const std::string& bad :
         {"jar:" + address, address + "x", "file://" + m_packaged.Write("empty", "")}) {
        EXPECT_EQ(Assets().LoadBytes(bad), std::nullopt);
        ExpectErrors({" GetStreamingAsset " + bad + " by www error "});
    }
}

TEST_F(InstallationTest, TheServerBuildReadsPlainFilesAndHasNoBundles) {
    ABPath::instance().SetInServer(true);
    ABPath::instance().SetDataPath(m_packaged.Path());
    ABMgr::Install(std::make_unique<ABMgr_Server>());
    // A manager is already in place, so installing a second one throws instead of replacing it.
    EXPECT_THROW(ABMgr::Install(std::make_unique<ABMgr_Server>()), std::logic_error);
    EXPECT_EQ(Init(), true);

    m_packaged.Write("a.bytes", "content");
    Trace heard;
    const BytesCallback hear = [&](const auto& bytes) { heard.push_back(TextOf(bytes)); };
    for (const char* name : {"a.bytes", "b.bytes", "x/../a.bytes"})
        Assets().LoadHotfixBytesAsync(name, hear);
    Assets().LoadBundleBytesAsync("a.bytes", hear);
    // Four requests bring two answers and three errors, so a caller cannot count on its callback
    // being run.
    EXPECT_THAT(heard, ElementsAre("content", "none"));
    ExpectErrors({"FileName:" + (m_packaged / "b.bytes") + "is not exist!!", "Refused", "/bundle/a.bytes"});
    EXPECT_THROW(LoadTemplate("flag"), NotImplementedError);
}

using EarlyInstallationTest = Testing::EngineTest;

TEST_F(EarlyInstallationTest, TheAssetManagerDoesNotStartBeforeTheEngineIsReady) {
    XLog::Init("test", kAllLogLevels, {Programmer::SYS}, LogSetting::EnableToEngineLogger);
    // A refused start leaves the callback uncalled, even with false, and shows only as a log line.
    ABMgr::instance().DoInit([](bool) { ADD_FAILURE(); });
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("XInterface.m_gameEngineComponent is null")));
}

}  // namespace
}  // namespace Zorlo
