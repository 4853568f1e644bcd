/*
 * Drives the loading manager through its groups of steps and checks the totals it announces, the
 * window it shows and the music it ends with. A loading starts with Start, moves on with
 * SetProgress and ends by itself once every step of its group is full. The fixture records each
 * announced total and each completed group, and TakeTotals hands over the totals since the last
 * call.
 */
#include <limits>

#include "framework/scene/SceneSwitchFixture.h"
#include "ui/WindowMgr.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LoadingMgrTest : public SceneSwitchFixture {
protected:
    /// Starts a loading and answers whether the window reported itself open.
    bool Open(LoadingGroupId group, LoadingStyle style = LoadingStyle::Background) {
        bool isOpen = false;
        // The callback writes to a local variable, so it has to run before Start returns. When
        // Start refuses the group, it is not called and the answer stays false.
        Loading().Start(group, style, [&isOpen] { isOpen = true; });
        return isOpen;
    }

    static bool IsWindowShown() { return WindowMgr::instance().IsWindowActive(LoadingMgr::kLoadingWindowId); }
};

TEST_F(LoadingMgrTest, StepsOfAGroupWeighHalfEachAndTheLastToFillEndsTheLoading) {
    ASSERT_TRUE(Open(LoadingGroupId::WorldMap, LoadingStyle::Cushion));
    EXPECT_TRUE(IsWindowShown());
    Loading().SetProgress(ResId::MainUI, 100);
    Loading().SetProgress(ResId::Armys, 100);  // No step of this group.
    // One short of full on purpose: the loading must stay open at 99.
    Loading().SetProgress(ResId::Scene, 99);
    EXPECT_THAT(TakeTotals(), ElementsAre(50, 99));  // 0.5 × 100, then 50 + trunc(0.5 × 99) = 49.
    EXPECT_THAT(m_completed, IsEmpty());

    // Reports are added to what the step already has, so 99 + 1 fills the scene and ends the
    // loading.
    Loading().SetProgress(ResId::Scene, 1);
    EXPECT_THAT(TakeTotals(), ElementsAre(100));
    EXPECT_THAT(m_completed, ElementsAre(LoadingGroupId::WorldMap));
    EXPECT_FALSE(IsWindowShown());
    EXPECT_EQ(m_values.back()->style, LoadingStyle::Cushion);

    // Idle again: reports go nowhere.
    Loading().SetProgress(ResId::Scene, 10);
    EXPECT_THAT(TakeTotals(), IsEmpty());
}

TEST_F(LoadingMgrTest, ReportsAddUpToAtMostAHundredAndShareOneValue) {
    ASSERT_TRUE(Open(LoadingGroupId::LoginAndLoadScene));
    Loading().SetProgress(ResId::LoginServer, 50);
    // The step would stand at 150 but is held at 100, so the total is 50 and the login cannot make
    // up for the scene.
    Loading().SetProgress(ResId::LoginServer, 100);
    Loading().SetProgress(ResId::Scene, 50);
    Loading().SetProgress(ResId::Scene, 50);
    EXPECT_THAT(TakeTotals(), ElementsAre(25, 50, 75, 100));
    ASSERT_EQ(m_values.size(), 4u);
    EXPECT_EQ(m_values.front(), m_values.back());
    EXPECT_EQ(m_values.front(), LoadingWindow::opened.at(0));
    // The first announcement said 25, but its value now reads 100, because one object is updated
    // and passed on each time. A listener that needs the old number has to copy it.
    EXPECT_EQ(m_values.front()->totalProgress, 100);
}

// A script reports the login step: an amount below zero takes a step back, never below nothing, and the
// most negative amounts neither overflow nor come round to a step that counts as done.
TEST_F(LoadingMgrTest, ANegativeReportTakesAStepBackToNothingAtMost) {
    ASSERT_TRUE(Open(LoadingGroupId::LoginAndLoadScene));
    Loading().SetProgress(ResId::LoginServer, 60);
    Loading().SetProgress(ResId::LoginServer, -20);
    Loading().SetProgress(ResId::LoginServer, -70);
    Loading().SetProgress(ResId::Scene, std::numeric_limits<int32_t>::min());
    Loading().SetProgress(ResId::Scene, std::numeric_limits<int32_t>::min());
    Loading().SetProgress(ResId::LoginServer, 100);
    // The login step goes 60, 40, 0 and, after the scene's reports, 100; halved, that gives 30,
    // 20, 0 and 50. The scene stays at 0 throughout, so the loading does not complete.
    EXPECT_THAT(TakeTotals(), ElementsAre(30, 20, 0, 0, 0, 50));
    EXPECT_THAT(m_completed, IsEmpty());
}

TEST_F(LoadingMgrTest, TheRunningGroupDoesNotStartAgainAndAGroupWithoutStepsNever) {
    ASSERT_TRUE(Open(LoadingGroupId::SceneOnly));
    EXPECT_FALSE(Open(LoadingGroupId::SceneOnly));
    EXPECT_EQ(LoadingWindow::opened.size(), 1u);

    EXPECT_FALSE(Open(LoadingGroupId::Undefined));
    ExpectErrors({"A loading of the group Undefined has no steps"});
    // The refused group has not disturbed SceneOnly, whose only step now fills the whole total at
    // once.
    Loading().SetProgress(ResId::Scene, 100);
    EXPECT_THAT(TakeTotals(), ElementsAre(100));

    // Another group replaces a running one.
    ASSERT_TRUE(Open(LoadingGroupId::Battle));
    ASSERT_TRUE(Open(LoadingGroupId::SceneOnly));
    // Armys is a step of Battle, which has been replaced, so this report announces nothing and a
    // single total follows.
    Loading().SetProgress(ResId::Armys, 100);
    Loading().SetProgress(ResId::Scene, 100);
    EXPECT_THAT(TakeTotals(), ElementsAre(100));
}

TEST_F(LoadingMgrTest, TheEndPlaysTheMusicOfTheSceneShownThen) {
    Define("ZHotfix.SceneSummon", "summon");
    ASSERT_TRUE(Open(LoadingGroupId::Battle));
    Loading().SetProgress(ResId::Armys, 100);
    Loading().SetProgress(ResId::Scene, 100);
    // The music is looked at only after two frames, not straight after the last report.
    StepFrames(2);
    EXPECT_EQ(GUInterface::MusicMgr().CurrentBgmId(), 0);  // The login shows, which has no music.

    // The scene type alone decides the music: SceneOnly ended without a check above, and here it
    // plays the summon music because that scene is now the shown one.
    Scenes().SetRightType(SceneType::SCENE_SUMMON);
    ASSERT_TRUE(Open(LoadingGroupId::SceneOnly));
    Loading().SetProgress(ResId::Scene, 100);
    StepFrames(2);
    EXPECT_EQ(GUInterface::MusicMgr().CurrentBgmId(), kSummonMusic);
}

}  // namespace
}  // namespace Zorlo::Testing
