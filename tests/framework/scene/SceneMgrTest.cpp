/*
 * Checks the switch from one scene to another. GoToScene() leaves the shown scene and makes the
 * script of the new one at once; the engine scene is loaded and the script prepared in the frames
 * that follow, while a loading window is open. Until the script is done, rightType() answers
 * SCENE_NONE. The tests step frames and compare the hooks, the loading totals and the scripts
 * made, which the fixture records, also for switches that are refused, cannot find their script or
 * are cut by a logout.
 */
#include "engine/scene/Scene.h"
#include "framework/scene/SceneSwitchFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::IsEmpty;

class SceneMgrTest : public SceneSwitchFixture {
protected:
    // The login has nothing to load, while the summon scene has one resource. Either way the
    // instance hook runs at progress 0.
    SceneMgrTest() {
        Define("ZHotfix.SceneLogin", "login");
        Define("ZHotfix.SceneSummon", "summon", {"units/Banner"});
    }
};

TEST_F(SceneMgrTest, ASwitchLeavesTheSceneLoadsTheNewOneAndWaitsForItsScript) {
    int called = 0;
    const auto login = Request(SceneType::SCENE_LOGIN);
    login->SetCallback([&called] { ++called; });
    Scenes().GoToScene(login);
    // There is no earlier scene to leave, and the hooks of the new script wait for its engine
    // scene, so nothing has run yet.
    EXPECT_THAT(TakeTrace(), IsEmpty());
    StepFrames(kEnoughFrames);
    EXPECT_EQ(Engine::Scene::Name(), "Login");
    EXPECT_THAT(TakeTrace(), ElementsAre("login OnInitData", "login OnInitEvent", "login OnInitProto",
                                         "login OnInstanceResource 0.00"));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_LOGIN);
    EXPECT_EQ(Scenes().GetLastMapScene(), SceneType::SCENE_LOGIN);
    ASSERT_EQ(LoadingWindow::opened.size(), 1u);
    EXPECT_EQ(LoadingWindow::opened[0]->style, LoadingStyle::Cushion);
    EXPECT_EQ(TakeTotals().back(), 100);
    EXPECT_THAT(m_completed, ElementsAre(LoadingGroupId::SceneOnly));

    // The switch leaves the login at once; the loading ends before the script's work is noticed, when the
    // scene step has reached 100, so the music of the shown scene (none yet) is not played.
    XInterface::SetIsLogin(true);
    auto summon = Request(SceneType::SCENE_SUMMON);
    Scenes().GoToScene(summon);
    EXPECT_THAT(TakeTrace(), ElementsAre("login OnDestroy"));
    // Between two scenes there is no right type, but the last map scene stays the login until the
    // new script is done.
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_NONE);
    EXPECT_EQ(Scenes().GetLastMapScene(), SceneType::SCENE_LOGIN);
    StepFrames(kEnoughFrames);
    EXPECT_EQ(Engine::Scene::Name(), "Summon");
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnInitData", "summon OnInitEvent", "summon OnInitProto",
                                         "summon OnInstanceResource 0.00"));
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_SUMMON);
    ASSERT_EQ(LoadingWindow::opened.size(), 2u);
    EXPECT_EQ(LoadingWindow::opened[1]->style, LoadingStyle::Background);

    Scenes().SetCurrentActive(false);
    Scenes().SetCurrentActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("summon Hide", "summon Show"));
}

// The engine scene's load gives at most 50; each frame of preparation then gives at least 49, so the step
// is full before a slow script is done.
TEST_F(SceneMgrTest, TheSceneStepFillsBeforeASlowScriptIsDone) {
    Scenes().GoToScene(Request(SceneType::SCENE_LOGIN));
    StepFrames(kEnoughFrames);
    TakeTotals();
    // Drops the completion of the first switch, so that the one expected below belongs to the
    // second.
    m_completed.clear();

    // From here a script does not declare itself done in its instance hook, so the switch stays
    // open until the test sets the progress.
    m_finishOnInstance = false;
    Define("ZHotfix.SceneSummon", "summon");
    Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
    StepFrames(kEnoughFrames);
    const std::vector<int32_t> totals = TakeTotals();
    ASSERT_THAT(totals, testing::Not(IsEmpty()));
    EXPECT_EQ(totals.back(), 100);
    EXPECT_THAT(m_completed, ElementsAre(LoadingGroupId::SceneOnly));
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_NONE);

    // The scripts are kept in the order of their making: 0 is the login, 1 the summon scene. The
    // step already stands at 100, so finishing the script brings no further total.
    m_made.at(1)->SetProgress(1);
    StepFrames();
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_SUMMON);
    EXPECT_THAT(TakeTotals(), IsEmpty());
}

TEST_F(SceneMgrTest, TheTypeBeingSwitchedToIsRefused) {
    Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
    Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
    ExpectErrors({"Load Same Scene again !!!SCENE_SUMMON"});
    // The second request is refused before a script is made for it, so there is still just one.
    EXPECT_EQ(m_made.size(), 1u);

    // Once the switch is over, the shown scene may be loaded again.
    StepFrames(kEnoughFrames);
    Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
    EXPECT_EQ(m_made.size(), 2u);
}

TEST_F(SceneMgrTest, AScriptOfTheFixedLayerIsMadeWithoutTheHotUpdateLayer) {
    // With the class gone from the hot-update layer, the script can come only from the function
    // registered below.
    m_classes.erase("ZHotfix.SceneSummon");
    Scenes().RegisterNativeScript("ZHotfix.SceneSummon",
                                  [this] { return std::make_shared<TracedScene>("native", m_trace); });
    Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
    StepFrames(kEnoughFrames);
    EXPECT_THAT(TakeTrace(), testing::Contains("native OnInitData"));
}

struct MissingScript {
    SceneType type;
    const char* className;  ///< What the hot-update layer is asked for.
    bool isWrongKind;       ///< It makes something that is no scene script.
};

class SceneMgrMissingScriptTest : public SceneMgrTest, public testing::WithParamInterface<MissingScript> {};

TEST_P(SceneMgrMissingScriptTest, AScriptThatIsMissingOrNoSceneStopsTheSwitchWhereItIs) {
    const MissingScript& script = GetParam();
    // Removes the class that the base fixture defined. In the case of the wrong kind it is put
    // back below, making an object that is not a scene script.
    m_classes.erase("ZHotfix.SceneLogin");
    if (script.isWrongKind)
        m_classes[script.className] = [] { return std::any(std::make_shared<NotAScene>()); };
    // A scene is shown first, so that the failing switch has one to leave: its OnDestroy shows how
    // far the switch gets before it stops.
    Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
    StepFrames(kEnoughFrames);

    Scenes().GoToScene(Request(script.type));
    ExpectErrors({std::string("Scene load fail --- Scene Script not found ") + script.className + " , " +
                  EnumName(script.type)});
    EXPECT_THAT(TakeTrace(), testing::Contains("summon OnDestroy"));
    // The old scene has been left and no new one takes its place. The single loading window is
    // that of the first switch, so the failure comes before another is opened.
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_NONE);
    EXPECT_EQ(LoadingWindow::opened.size(), 1u);

    // It stays switching to that type.
    Scenes().GoToScene(Request(script.type));
    ExpectErrors({"Load Same Scene again !!!" + EnumName(script.type)});
}

// The second case asks for a class name without the "ZHotfix." prefix, and nothing here defines
// that class.
INSTANTIATE_TEST_SUITE_P(Scripts, SceneMgrMissingScriptTest,
                         testing::Values(MissingScript{SceneType::SCENE_LOGIN, "ZHotfix.SceneLogin", false},
                                         MissingScript{SceneType::SCENE_WORLD_MAP, "SceneWorldMap", false},
                                         MissingScript{SceneType::SCENE_LOGIN, "ZHotfix.SceneLogin", true}));

TEST_F(SceneMgrTest, EveryLogoutEndsTheSwitchThatItCuts) {
    m_finishOnInstance = false;
    Define("ZHotfix.SceneSummon", "summon", {"units/Banner"});
    // Each round asks for the same type. If a logout left the switch open, the next request would
    // be refused with "Load Same Scene again", so the lack of errors after the loop shows that it
    // was ended.
    for (int logout = 0; logout < 3; ++logout) {
        Scenes().GoToScene(Request(SceneType::SCENE_SUMMON));
        // Two frames are too few for the switch to finish, and the script would not declare itself
        // done anyway.
        StepFrames(2);
        Logout();
        // Closes the loading window of the cut switch, so that each round opens its own: three in
        // the end.
        ColdWindow::CloseAll();
        EXPECT_THAT(TakeTrace(), testing::Contains("summon OnLogout"));
    }
    ExpectErrors({});

    // Each logout dropped the script it cut short, and the last one is gone with the stopped tasks.
    ASSERT_EQ(m_made.size(), 3u);
    const std::weak_ptr<TracedScene> last = m_made.back();
    // The fixture's list owns the scripts as well, so it must be emptied before the weak pointer
    // can tell whether anyone else still holds the last one.
    m_made.clear();
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(LoadingWindow::opened.size(), 3u);
}

}  // namespace
}  // namespace Zorlo::Testing
