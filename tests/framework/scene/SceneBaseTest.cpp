/*
 * Checks the life of a scene script from DoInit to DoLeave: the order of its hooks, the parallel
 * loading of its resources and the progress that the loaders report. TracedScene writes its hooks
 * into m_trace and its progress values into progressSet, and the tests compare both after letting
 * frames pass. The number of loaders depends on the memory of the device, which the fixture
 * chooses before anything starts.
 */
#include "assets/AssetsFixture.h"
#include "framework/scene/SceneOpenParam.h"
#include "framework/scene/SceneScripts.h"
#include "support/Tables.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

// More frames than the loads of any test here take; the checks on progress rely on all loaders
// having ended by then.
constexpr int kEnoughFrames = 20;

class SceneBaseTest : public AssetsFixture {
protected:
    // The memory size goes to the base class, so it is settled before Start() runs in this body.
    explicit SceneBaseTest(Memory memory = Memory::Plenty) : AssetsFixture(memory) {
        BundleFiles units;
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
            units[std::string("units/") + name + ".prefab"] = "{}";
        Package("units.asset", units);
        Start();
        LoadConfig(
            R"(CfgSceneDataList { Id: 8 SceneName: "summon" ClassName: "SceneSummon" EngineScene: "Summon" })");
    }

    std::shared_ptr<TracedScene> MakeScene(std::vector<std::string> resources) {
        return std::make_shared<TracedScene>("summon", m_trace, std::move(resources));
    }

    // Returns with the loads still under way: they end in later frames, so a test that needs them
    // must step frames after this.
    static void Init(TracedScene& scene) { scene.DoInit(SceneOpenParam(nullptr, SceneType::SCENE_SUMMON)); }

    /// Every progress that the loaders set, once they have all ended.
    static std::vector<float> ProgressOfLoads(const TracedScene& scene) {
        StepFrames(kEnoughFrames);
        return scene.progressSet;
    }

    Trace TakeTrace() { return std::exchange(m_trace, {}); }

    Trace m_trace;
};

class LowMemorySceneBaseTest : public SceneBaseTest {
protected:
    LowMemorySceneBaseTest() : SceneBaseTest(Memory::Low) {}
};

TEST_F(SceneBaseTest, HooksRunInOrderAndTheSceneIsReadyOnceTheLastLoaderEnds) {
    // The empty name is dropped and takes no part in the count, which is why two progress values
    // follow and not three.
    const auto scene = MakeScene({"units/a", "", "units/b"});
    Init(*scene);
    EXPECT_EQ(scene->sceneType(), SceneType::SCENE_SUMMON);
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnInitData", "summon OnInitEvent", "summon OnInitProto"));
    EXPECT_FALSE(scene->isDone());

    // Both loaders took an item at once, so each finds nothing queued when it ends: 1 - 0/2.
    EXPECT_THAT(ProgressOfLoads(*scene), ElementsAre(1, 1));
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnInstanceResource 1.00"));

    scene->DoLeave();
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnDestroy"));
}

TEST_F(SceneBaseTest, OneResourceLetsTheSceneInstanceWhileItStillLoads) {
    const auto scene = MakeScene({"units/a"});
    Init(*scene);
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnInitData", "summon OnInitEvent", "summon OnInitProto",
                                         "summon OnInstanceResource 0.00"));
    // The hook already ran inside Init at progress 0, so the end of the only loader sets the
    // progress but does not call the hook a second time.
    EXPECT_THAT(ProgressOfLoads(*scene), ElementsAre(1));
    EXPECT_THAT(TakeTrace(), ElementsAre());
}

TEST_F(SceneBaseTest, ASceneWithoutResourcesInstancesAtTheEndOfItsPreparation) {
    const auto scene = MakeScene({});
    // The scene declares itself done inside the hook. With nothing to load no loader could end
    // later, so isDone() can be checked without stepping a frame.
    scene->finishOnInstance = true;
    Init(*scene);
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnInitData", "summon OnInitEvent", "summon OnInitProto",
                                         "summon OnInstanceResource 0.00"));
    EXPECT_TRUE(scene->isDone());
}

// Eight loaders take the six items at once; four leave two queued when the first of them ends.
TEST_F(SceneBaseTest, ADeviceWithPlentyOfMemoryRunsEightLoaders) {
    const auto scene = MakeScene({"units/a", "units/b", "units/c", "units/d", "units/e", "units/f"});
    Init(*scene);
    EXPECT_THAT(ProgressOfLoads(*scene), ElementsAre(1, 1, 1, 1, 1, 1));
}

TEST_F(LowMemorySceneBaseTest, ADeviceWithLittleMemoryRunsFourLoaders) {
    const auto scene = MakeScene({"units/a", "units/b", "units/c", "units/d", "units/e", "units/f"});
    Init(*scene);
    const std::vector<float> progress = ProgressOfLoads(*scene);
    ASSERT_EQ(progress.size(), 6u);
    // The first loader to end finds 2 of the 6 items still queued, so it reports 0.667. The last
    // one finds none and reports 1, and the hook runs with that value.
    EXPECT_FLOAT_EQ(progress.front(), 1 - 2.0f / 6);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_THAT(TakeTrace(), ElementsAre("summon OnInitData", "summon OnInitEvent", "summon OnInitProto",
                                         "summon OnInstanceResource 1.00"));
}

TEST_F(SceneBaseTest, ALoadThatOutlivesANewPreparationCountsNothing) {
    const auto scene = MakeScene({"units/a"});
    Init(*scene);
    // The loader of the first preparation is still running here. It ends later and sets the
    // progress once, but the hook does not run for it.
    Init(*scene);  // Queues nothing this time.
    TakeTrace();
    EXPECT_THAT(ProgressOfLoads(*scene), ElementsAre(1));
    ExpectErrors({"nothing need load!"});
}

TEST_F(SceneBaseTest, LoadersKeepTheirSceneUntilTheyEnd) {
    std::weak_ptr<TracedScene> held;
    {
        const auto scene = MakeScene({"units/a"});
        held = scene;
        Init(*scene);
        // Leaving does not stop the loader. Once this block ends the test has no owning pointer
        // left, so if the scene is still alive below, the loader is holding it.
        scene->DoLeave();
    }
    EXPECT_FALSE(held.expired());
    StepFrames(kEnoughFrames);
    EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace Zorlo::Testing
