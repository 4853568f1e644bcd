/*
 * Checks how the framework reads its surroundings: memory size, the low-memory verdicts, folders
 * for packaged files and the language database. The tests write the values of the shared Device()
 * first and then call the functions, some of which keep their first answer, so the order of writes
 * and calls matters.
 */
#include "engine/platform/Device.h"
#include "framework/core/utils/AppEnvironment.h"
#include "framework/core/utils/DeviceMemory.h"
#include "support/Fixtures.h"

namespace Zorlo::XUtils {
namespace {

using Engine::Device;
using Engine::Platform;

class DeviceMemoryTest : public Testing::FrameworkTest {
protected:
    // Low enough for the memory file to be consulted; a later test step with 2000 gets the
    // engine's own figure back.
    DeviceMemoryTest() { Device().systemMemoryMB = 1800; }

    void WriteMemoryInfo(std::string_view text) {
        Device().memoryInfoFile = m_persistent.Write("meminfo", text);
    }
};

TEST_F(DeviceMemoryTest, ASmallAndroidDeviceAsksItsKernelOnce) {
    // The first MemTotal line counts, not the line before it or the later one: 1906744 / 1024 =
    // 1862, rounded down.
    WriteMemoryInfo("MemFree: 1 kB\nMemTotal:        1906744 kB\nMemTotal: 5 kB\n");
    EXPECT_EQ(GetSystemMemorySize(), 1862);

    // This file would give 1 MB, so an unchanged 1862 shows that the first reading was kept.
    WriteMemoryInfo("MemTotal: 1024 kB\n");
    EXPECT_EQ(GetSystemMemorySize(), 1862);
    Device().systemMemoryMB = 2000;
    // The kept reading does not override an engine figure that is large enough.
    EXPECT_EQ(GetSystemMemorySize(), 2000);
}

TEST_F(DeviceMemoryTest, AFigureThatDoesNotParseLeavesTheEngines) {
    // The unit is not kB, so the line is not taken as a figure and 1800 stays.
    WriteMemoryInfo("MemTotal: 2 GB\n");
    EXPECT_EQ(GetSystemMemorySize(), 1800);
}

TEST_F(DeviceMemoryTest, AMissingFileIsLoggedOnceAndLeavesTheEnginesFigure) {
    Device().memoryInfoFile = m_persistent / "missing";
    EXPECT_EQ(GetSystemMemorySize(), 1800);
    EXPECT_EQ(GetSystemMemorySize(), 1800);
    // Two calls and one error: the failed reading is not tried and logged again.
    EXPECT_THAT(m_log.TakeErrors(), testing::SizeIs(1));
}

// One device and both verdicts expected for it; the processor matters in the Android rows, where
// the limits differ.
struct MemoryCase {
    Platform platform;
    const char* processor;
    int32_t megabytes;
    bool isLow;
    bool isVeryLow;
};

using LowMemoryTest = testing::TestWithParam<MemoryCase>;

TEST_P(LowMemoryTest, TheFrameworkDecidesOnceByPlatformAndProcessor) {
    Device().memoryInfoFile = "";
    Device().platform = GetParam().platform;
    Device().processorType = GetParam().processor;
    Device().systemMemoryMB = GetParam().megabytes;
    EXPECT_EQ(IsLowMemoryDevice(), GetParam().isLow);
    EXPECT_EQ(IsVeryLowMemoryDevice(), GetParam().isVeryLow);

    // 8000 MB is above the limits tested here, so a low verdict that persists must have been kept
    // from the first call.
    Device().systemMemoryMB = 8000;
    EXPECT_EQ(IsLowMemoryDevice(), GetParam().isLow);
}

TEST(ShortOfMemoryTest, AProgramMayActAsADeviceShortOfMemoryWhateverItHas) {
    Device().memoryInfoFile = "";
    Device().systemMemoryMB = 16000;
    Device().isShortOfMemory = true;
    // 16000 MB is plenty, so the true answer can come from the flag alone.
    EXPECT_TRUE(IsLowMemoryDevice());
}

// The rows come in pairs around a limit, and the limit itself still counts as low: 1400 for x86
// Android, 1700 for ARM, 1200 for iOS and 4400 for the Windows player. The verdicts are
// independent: the editor with 512 MB is very low but not low.
INSTANTIATE_TEST_SUITE_P(Limits, LowMemoryTest,
                         testing::Values(MemoryCase{Platform::Android, "Some X86", 1400, true, true},
                                         MemoryCase{Platform::Android, "Some X86", 1401, false, false},
                                         MemoryCase{Platform::Android, "ARMv8", 1700, true, false},
                                         MemoryCase{Platform::Android, "ARMv8", 1701, false, false},
                                         MemoryCase{Platform::Ios, "", 1200, true, false},
                                         MemoryCase{Platform::Ios, "", 1201, false, false},
                                         MemoryCase{Platform::WindowsPlayer, "", 4400, true, false},
                                         MemoryCase{Platform::WindowsPlayer, "", 4401, false, false},
                                         MemoryCase{Platform::WindowsEditor, "", 512, false, true}));

TEST(AppEnvironmentTest, EachPlatformKeepsItsPackagedFilesElsewhere) {
    Device().dataFolder = "/my app";
    EXPECT_EQ(AppContentPath(), "jar:file:///my app!/assets/");
    // The same place as above, but without the closing slash, so callers must add their own
    // separator.
    EXPECT_EQ(appContentDataUri(), "jar:file:///my app!/assets");

    Device().platform = Platform::Ios;
    EXPECT_EQ(AppContentPath(), "file:///my app/Raw/");

    Device().platform = Platform::MacPlayer;
    Device().persistentDataFolder = "/home";
    // The space is escaped here, whereas the iOS path above keeps it.
    EXPECT_EQ(appContentDataUri(), "file:///my%20app/StreamingAssets");
    EXPECT_EQ(GetDataPlatformDir(), "/home/Android/");
}

TEST(AppEnvironmentTest, TheSystemLanguageChoosesTheLanguageFile) {
    // Tags are matched with their region: zh-SG shares the file of zh-TW, and a bare zh falls back
    // to English like an unknown language.
    const std::tuple<const char*, const char*, int32_t> cases[] = {{"zh-CN", "cn_database", 1},
                                                                   {"zh-TW", "hk_database", 2},
                                                                   {"zh-SG", "hk_database", 2},
                                                                   {"zh", "en_database", 3},
                                                                   {"fr-FR", "en_database", 3}};
    for (const auto& [tag, file, expectedId] : cases) {
        // Starts at a value that no case expects, so the function has to write the id.
        int32_t id = 0;
        EXPECT_EQ(ColdUtils::GetLanguageName(tag, id), file);
        EXPECT_EQ(id, expectedId) << tag;
    }
}

}  // namespace
}  // namespace Zorlo::XUtils
