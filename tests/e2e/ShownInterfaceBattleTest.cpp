// The description of what the client shows, over the sample's campaign after a login to zorlo-sample-server:
// it counts the big skills that each side begins, the one that a tap on a ready card casts among them, and
// counts anew in the next battle.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "framework/devtools/ShownInterface.h"
#include "support/SampleClient.h"
#include "support/SampleWindows.h"

namespace Zorlo {
namespace {

using Json = nlohmann::ordered_json;
using Testing::IsShown;
using Testing::kBattleWindow;
using Testing::kMapWindow;
using Testing::Tap;

class ShownInterfaceBattleTest : public Testing::ServedClientTest {
protected:
    /// Steps frames, looking at each as the client's file would, until the look answers true.
    bool LookUntil(const std::function<bool(const Json&)>& done, int frames = 20000) {
        return StepFramesUntil(
            [&] {
                m_last = m_shown.Look();
                return done(m_last);
            },
            frames);
    }
    int32_t Casts(const char* side) const { return m_last["battle"]["casts"][side].get<int32_t>(); }

    void TapBattle() {
        Tap(kMapWindow, "Battle");
        ASSERT_TRUE(LookUntil([](const Json& look) {
            return look.contains("battle") && look["battle"]["location"] == "Battling";
        }));
    }

    DevTools::ShownInterface m_shown;
    Json m_last;
};

TEST_F(ShownInterfaceBattleTest, CountsTheBigSkillsThatEachSideBegins) {
    ASSERT_NO_FATAL_FAILURE(LogInToMap());
    ASSERT_TRUE(LookUntil([](const Json& look) { return !look.contains("battle"); }));
    ASSERT_NO_FATAL_FAILURE(TapBattle());

    // Without Auto the player's heroes wait for a tap on their cards, while the enemy's cast by themselves.
    std::string ready;
    ASSERT_TRUE(LookUntil([&](const Json&) {
        for (const std::string card : {"Hero1", "Hero2", "Hero3", "Hero4", "Hero5"})
            if (IsShown(kBattleWindow, card + "Ready"))
                ready = card;
        return !ready.empty();
    })) << "no hero's big skill became ready";
    EXPECT_EQ(Casts("A"), 0);
    Tap(kBattleWindow, ready);
    EXPECT_TRUE(LookUntil([&](const Json&) { return Casts("A") == 1; }, 120));
    EXPECT_TRUE(LookUntil([&](const Json&) { return Casts("B") > 0; }));
    LookUntil([](const Json&) { return false; }, 60);
    EXPECT_EQ(Casts("A"), 1) << "the one cast was counted again";

    // Left, the battle is no longer described; the next one counts from nothing.
    Tap(kBattleWindow, "Leave");
    ASSERT_TRUE(LookUntil([](const Json& look) { return !look.contains("battle") && IsMapShown(); }));
    ASSERT_NO_FATAL_FAILURE(TapBattle());
    EXPECT_EQ(Casts("A"), 0);
    EXPECT_EQ(Casts("B"), 0);
}

}  // namespace
}  // namespace Zorlo
