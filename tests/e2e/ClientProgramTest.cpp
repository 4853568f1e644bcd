/*
 * Runs the zorlo program headless for a fixed number of frames and judges it from outside, by its
 * exit code, its output, its error lines and the files that it leaves behind. Each test that
 * starts the client fully gives it a temporary folder as its home, so runs share no preferences or
 * logs. A test prepares that folder or a copy of the packaged content first, then runs the client,
 * and reads the files only after the run has returned. Exit 2 stands for a refused argument, and 1
 * for a run that could not do what it was asked.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/Device.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {
namespace {

using testing::HasSubstr;

// With no --home given, the client keeps its files in a zorlo folder under XDG_DATA_HOME, which is
// where the preferences are read below.
TEST(ClientProgram, BootsOnTheSampleAndQuitsCleanly) {
    const TempFolder dataHome;
    const ProgramResult result = RunProgram("zorlo", {"--headless", "--frames", "600"},
                                            {"XDG_DATA_HOME=" + dataHome.Path(), "LC_ALL=zh_CN.UTF-8"});
    EXPECT_EQ(result.exitCode, 0);
    // 600 frames at 60 a second make 10,000 ms. The text is compared exactly, so the time must
    // come from the frame count and not from a clock.
    EXPECT_EQ(result.output, "600 frames in 10000 ms; start-up state: PrepareLogin\n");
    // The hot-update layer has let the start-up on to the version check, which finds no resource server here.
    std::istringstream errors(result.errors);
    for (std::string line; std::getline(errors, line);)
        EXPECT_THAT(line, HasSubstr("/version.txt Failed to connect"));
    // No --language is given, so the stored id follows from the Chinese locale in LC_ALL.
    EXPECT_THAT(dataHome.Read("zorlo/preferences.json"), HasSubstr(R"("Zorlo__languageId": 1)"));
}

TEST(ClientProgram, DamagedTablesFailItAndReachTheDebugFile) {
    const TempFolder home;
    const TempFolder content;
    std::filesystem::copy(Engine::DeviceFacts().packagedFolder, content.Path());
    // The one byte replaces the copied table file, so the packaged folder that other tests use
    // stays whole.
    content.Write("zorlo_pbdata.bytes", "\xff");
    const ProgramResult result = RunProgram(
        "zorlo", {"--headless", "--frames", "60", "--home", home.Path(), "--content", content.Path()});

    EXPECT_EQ(result.exitCode, 1);
    // The pattern must match all of the errors, so exactly one line is allowed. That same line,
    // its newline included, must then be in the debug file.
    EXPECT_THAT(result.errors, testing::MatchesRegex("ERROR SYS [^\n]* zorlo_pbdata.bytes: [^\n]*\n"));
    EXPECT_THAT(home.Read("data/_debug.txt"), HasSubstr(result.errors));
}

TEST(ClientProgram, ANewerPackageWipesTheDownloadsButNotTheLogOrThePreferences) {
    const TempFolder home;
    // A manifest that holds nothing but its version, as field 1.
    const std::string version = "0.00000.0.0.1.2000-01-01-00-00-00";
    // A protobuf tag is the field number times 8 plus the wire type: 1 * 8 + 2 = 0x0a, a
    // length-delimited field. The length follows in one byte, here 33, which works only for
    // versions of up to 127 characters.
    home.Write("data/local_versions.bytes", std::string{'\x0a', static_cast<char>(version.size())} + version);
    home.Write("data/old.asset", "stale");
    home.Write("data/_debug.txt", "earlier run\n");
    home.Write("preferences.json", R"({"Zorlo__musicToggle": 0})");

    EXPECT_EQ(RunProgram("zorlo", {"--headless", "--frames", "60", "--home", home.Path()}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(home / "data/old.asset"));
    // The earlier text survives only if the client neither wipes the log nor starts it over.
    EXPECT_THAT(home.Read("data/_debug.txt"), HasSubstr("earlier run"));
    EXPECT_THAT(home.Read("preferences.json"), HasSubstr("Zorlo__musicToggle"));
}

// The packed sample shows nothing yet at this stage, so the picture is the black of a screen that no camera
// draws on.
TEST(ClientProgram, AHeadlessClientDrawsOffscreenAndSavesItsLastFrame) {
    const TempFolder home;
    const std::string shot = home.Path() + "/shot.png";
    const ProgramResult result = RunProgram(
        "zorlo", {"--headless", "--mute", "--frames", "10", "--home", home.Path(), "--screenshot", shot},
        {"DISPLAY="});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(result.output, testing::StartsWith("screenshot: " + shot + "\n"));
    const std::string png = home.Read("shot.png");
    // The signature takes 8 bytes, the first chunk's length and type 8 more, and the width and
    // height 4 each: 24. A shorter file must stop the test here, as substr throws when it starts
    // past the end. 1334 is 0x0536 and 750 is 0x02ee.
    ASSERT_GE(png.size(), 24U);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The header gives the width and the height, big-endian: the screen of 1334 × 750 pixels.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x05\x36\0\0\x02\xee", 8));

    // The arguments are well formed and only the saving fails, hence exit 1 and not 2.
    const ProgramResult nowhere = RunProgram("zorlo", {"--headless", "--frames", "1", "--home", home.Path(),
                                                       "--screenshot", "/no/such/folder/shot.png"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_THAT(nowhere.errors, testing::MatchesRegex("zorlo: [^\n]*/no/such/folder[^\n]*\n"));
}

// Nothing can be made below /dev/null, as it is no folder, so that home fails whatever rights the
// test runs with.
TEST(ClientProgram, BadInputGetsOneLineAndItsExitCode) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string named;
    } cases[] = {
        {{"--frames", "soon"}, 2, "--frames"},
        {{"--login", "host:0"}, 2, "host:0"},
        {{"--language", "../en_database"}, 2, "../en_database"},
        {{"--language", "english"}, 2, "english"},
        {{"--content", "/no/such/folder"}, 1, "/no/such/folder"},
        {{"--home", "/dev/null/home"}, 1, "/dev/null/home"},
    };
    for (const auto& test : cases) {
        const ProgramResult result = RunProgram("zorlo", test.arguments);
        EXPECT_EQ(result.exitCode, test.exitCode) << test.named;
        // The named text goes into the pattern unescaped, so a new case must not hold characters
        // that would change its meaning.
        EXPECT_THAT(result.errors, testing::MatchesRegex("zorlo: [^\n]*" + test.named + "[^\n]*\n"));
    }
}

}  // namespace
}  // namespace Zorlo::Testing
