#include <gmock/gmock.h>

#include <filesystem>

#include "engine/platform/Device.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {
namespace {

using testing::HasSubstr;

TEST(ClientProgram, BootsOnTheSampleAndQuitsCleanly) {
    const TempFolder dataHome;
    const ProgramResult result = RunProgram("zorlo", {"--headless", "--frames", "600"},
                                            {"XDG_DATA_HOME=" + dataHome.Path(), "LC_ALL=zh_CN.UTF-8"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "600 frames in 10000 ms; start-up state: PrepareLogin\n");
    EXPECT_EQ(result.errors, "");
    EXPECT_THAT(dataHome.Read("zorlo/preferences.json"), HasSubstr(R"("Zorlo__languageId": 1)"));
}

TEST(ClientProgram, DamagedTablesFailItAndReachTheDebugFile) {
    const TempFolder home;
    const TempFolder content;
    std::filesystem::copy(Engine::DeviceFacts().packagedFolder, content.Path());
    content.Write("zorlo_pbdata.bytes", "\xff");
    const ProgramResult result = RunProgram(
        "zorlo", {"--headless", "--frames", "60", "--home", home.Path(), "--content", content.Path()});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, testing::MatchesRegex("ERROR SYS [^\n]* zorlo_pbdata.bytes: [^\n]*\n"));
    EXPECT_THAT(home.Read("data/_debug.txt"), HasSubstr(result.errors));
}

TEST(ClientProgram, ANewerPackageWipesTheDownloadsButNotTheLogOrThePreferences) {
    const TempFolder home;
    // A manifest that holds nothing but its version, as field 1.
    const std::string version = "0.00000.0.0.1.2000-01-01-00-00-00";
    home.Write("data/local_versions.bytes", std::string{'\x0a', static_cast<char>(version.size())} + version);
    home.Write("data/old.asset", "stale");
    home.Write("data/_debug.txt", "earlier run\n");
    home.Write("preferences.json", R"({"Zorlo__musicToggle": 0})");

    EXPECT_EQ(RunProgram("zorlo", {"--headless", "--frames", "60", "--home", home.Path()}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(home / "data/old.asset"));
    EXPECT_THAT(home.Read("data/_debug.txt"), HasSubstr("earlier run"));
    EXPECT_THAT(home.Read("preferences.json"), HasSubstr("Zorlo__musicToggle"));
}

TEST(ClientProgram, BadInputGetsOneLineAndItsExitCode) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string named;
    } cases[] = {
        {{"--frames", "soon"}, 2, "--frames"},
        {{"--login", "host:0"}, 2, "host:0"},
        {{"--content", "/no/such/folder"}, 1, "/no/such/folder"},
        {{"--home", "/dev/null/home"}, 1, "/dev/null/home"},
    };
    for (const auto& test : cases) {
        const ProgramResult result = RunProgram("zorlo", test.arguments);
        EXPECT_EQ(result.exitCode, test.exitCode) << test.named;
        EXPECT_THAT(result.errors, testing::MatchesRegex("zorlo: [^\n]*" + test.named + "[^\n]*\n"));
    }
}

}  // namespace
}  // namespace Zorlo::Testing
