/*
 * Checks which folders ABPath answers for each platform and installation mode. The tests set the
 * faked device or the mode flags, then compare paths with the fixture's packaged and persistent
 * folders or the working directory. Several checks build on flags set earlier in the same test, so
 * their order matters.
 */
#include <filesystem>

#include "assets/ABPath.h"
#include "engine/platform/Device.h"
#include "framework/core/facades/XInterface.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using Engine::Platform;
using ABPathTest = Testing::FrameworkTest;

TEST_F(ABPathTest, EachPlatformHasItsNameFolderAndSeparator) {
    const std::string app = Engine::Device().dataFolder = m_packaged / "app";
    const std::string saved = Engine::Device().persistentDataFolder = m_persistent / "fresh/install";
    const struct {
        Platform platform;
        bool usesBundles, isPlaying;
        std::string name, dataPath;
        char separator;
    } cases[] = {
        {Platform::Android, false, true, "Android", saved, '/'},
        {Platform::Ios, false, true, "iOS", saved, '/'},
        {Platform::WindowsPlayer, false, true, "Windows", app + "/Data", '\\'},
        {Platform::MacEditor, false, true, "OSXEditor", app + "/../Data", '/'},
        {Platform::WindowsEditor, false, true, "WindowsEditor", app + "/../Data", '\\'},
        {Platform::WindowsEditor, true, true, "WindowsEditor", app + "/Build/WindowsEditor", '/'},
        {Platform::WindowsEditor, true, false, "WindowsEditor", app + "/../Data", '/'},
    };
    ABPath& paths = ABPath::instance();
    // The three WindowsEditor rows differ only in their flags: using bundles changes the separator
    // to a slash, but the Build folder is expected only when the editor is also playing.
    for (const auto& expected : cases) {
        Engine::Device().platform = expected.platform;
        Engine::Device().isPlaying = expected.isPlaying;
        paths.SetUseAssetBundleInEditor(expected.usesBundles);
        // Runs after the platform, playing and bundle settings, so that each row is worked out
        // from its own values.
        paths.Setup();
        EXPECT_EQ(paths.runtimePlatformName(), expected.name);
        EXPECT_EQ(paths.dataPath(), expected.dataPath);
        EXPECT_EQ(paths.pathChar(), expected.separator) << expected.name;
        EXPECT_TRUE(std::filesystem::is_directory(expected.dataPath)) << expected.dataPath;
    }
}

TEST_F(ABPathTest, TheStreamPathIsFixedByItsFirstUseAndSurvivesALogout) {
    const std::string work = std::filesystem::current_path();
    ABPath server;
    // Set before the first streamPath call of this separate object, so its path comes from the
    // working directory.
    server.SetInServer(true);
    EXPECT_EQ(server.streamPath(), work + "/bundle");

    // This first use, made while the shared instance is not in server mode, fixes the packaged
    // folder. Setting the flag earlier would test another case.
    EXPECT_EQ(ABPath::instance().streamPath(), m_packaged.Path());
    ABPath::instance().SetInServer(true);
    XInterface::LogoutModulesOnlyFromEngine();
    EXPECT_TRUE(ABPath::instance().inServer());
    EXPECT_EQ(ABPath::instance().streamPath(), m_packaged.Path());
}

TEST_F(ABPathTest, TheHotfixPathFollowsTheInstallationInUse) {
    ABPath& paths = ABPath::instance();
    EXPECT_EQ(paths.hotfixPath(), m_persistent.Path());
    paths.SetInStream(true);
    EXPECT_EQ(paths.hotfixPath(), m_packaged.Path());
    // The stream flag is still set here, so this shows that server mode outranks it; the editor
    // with bundles then outranks both.
    paths.SetInServer(true);
    EXPECT_EQ(paths.hotfixPath(), m_persistent.Path());
    paths.SetInEditor(true);
    paths.SetUseAssetBundleInEditor(true);
    EXPECT_EQ(paths.hotfixPath(), std::filesystem::current_path() / "Build/Android");
}

}  // namespace
}  // namespace Zorlo
