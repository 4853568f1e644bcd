/*
 * Checks that preferences are found again under a common key prefix after their file is reopened,
 * that a key holds one kind of value at a time, and that a damaged file opens as an empty store
 * with one log entry.
 */
#include "engine/platform/Preferences.h"
#include "framework/core/PlayerPrefUtils.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using PlayerPrefUtilsTest = Testing::EngineTest;
namespace Prefs = PlayerPrefUtils;

TEST_F(PlayerPrefUtilsTest, ValuesLastUnderThePrefixAndKeepOneKind) {
    Engine::Preferences::Open(m_persistent / "prefs.json");
    Prefs::SetInt("languageId", -3);
    Prefs::SetInt("offLineTime", 5);
    Prefs::SetString("offLineTime", "一二三");
    Prefs::SetInt("gone", 1);
    StepFrames();
    Prefs::RemoveData("gone");
    StepFrames();

    Engine::Preferences::Open(m_persistent / "prefs.json");
    EXPECT_EQ(Engine::Preferences::GetInt("Zorlo__languageId"), -3);
    EXPECT_EQ(Prefs::GetString("offLineTime", "none"), "一二三");
    // The string has replaced the integer 5, so a read as integer falls back to the default 7.
    EXPECT_EQ(Prefs::GetInt("offLineTime", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetString("offLineTime"), "");
    // A key that already bears the prefix does not get it twice.
    EXPECT_EQ(Prefs::GetString("Zorlo__offLineTime"), "一二三");
}

TEST_F(PlayerPrefUtilsTest, ADamagedFileCountsAsEmpty) {
    // The second text is valid JSON but no object. The third breaks off after a complete entry for
    // "a", which is not rescued.
    for (const char* content : {"", "[1]", R"({"Zorlo__a": 1, "Zor)"}) {
        Engine::Preferences::Open(m_persistent.Write("prefs.json", content));
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_THAT(m_log.TakeOthers(), testing::ElementsAre(testing::HasSubstr("prefs.json")));
    }
}

}  // namespace
}  // namespace Zorlo
