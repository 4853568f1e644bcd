#include "assets/AssetsFixture.h"
#include "engine/animation/SequenceDirector.h"
#include "engine/scene/Transform.h"
#include "framework/scene/SequenceDirectorHelper.h"
#include "framework/scene/SequenceFlow.h"

namespace Zorlo::Testing {
namespace {

using Engine::SceneObject;
using Engine::SequenceDirector;
using testing::ElementsAre;
using testing::HasSubstr;

class SequenceFlowTest : public AssetsFixture {
protected:
    SequenceFlowTest() {
        // The banner shows for the second quarter second of a half-second sequence.
        Package("story.asset", {{"story/Intro.playable", R"({"duration": 0.5, "activations": [
                                     {"target": "Banner", "start": 0.25, "end": 0.5}]})"}});
        Start();
        Clock().SetStep(std::chrono::milliseconds(250));
    }

    /// A child of `parent` with a director and a helper that names `asset`.
    static SceneObject& Player(SceneObject& parent, const std::string& name, const std::string& asset) {
        SceneObject& go = SceneObject::Create(name);
        go.GetTransform().SetParent(&parent.GetTransform());
        go.AddComponent<SequenceDirector>();
        go.AddComponent<SequenceDirectorHelper>().Asset = asset;
        return go;
    }
};

// A director runs only while it plays; one whose sequence failed to load finishes as soon as it starts.
TEST_F(SequenceFlowTest, DirectorsPlayOneAfterTheOtherInTreeOrder) {
    SceneObject& root = SceneObject::Create("Story");
    root.SetActive(false);
    SceneObject& intro = Player(root, "Intro", "story/Intro.playable");
    SceneObject& banner = SceneObject::Create("Banner");
    banner.GetTransform().SetParent(&intro.GetTransform());
    SceneObject& outro = Player(root, "Outro", "story/Missing.playable");
    SequenceFlow& flow = root.AddComponent<SequenceFlow>();

    root.SetActive(true);
    ASSERT_EQ(flow.Directors.size(), 2u);
    EXPECT_EQ(flow.cur.Get(), intro.GetComponent<SequenceDirectorHelper>().Get());
    EXPECT_TRUE(intro.GetComponent<SequenceDirector>()->IsEnabled());
    EXPECT_FALSE(outro.GetComponent<SequenceDirector>()->IsEnabled());
    EXPECT_FALSE(banner.IsActiveSelf());  // At 0 s.
    ExpectErrors({"story/Missing.playable"});

    StepFrames();
    EXPECT_TRUE(banner.IsActiveSelf());  // At 0.25 s.
    StepFrames(2);
    EXPECT_FALSE(banner.IsActiveSelf());  // The end, 0.5 s, is outside.
    EXPECT_EQ(flow.Index, 2);
    EXPECT_EQ(flow.cur.Get(), outro.GetComponent<SequenceDirectorHelper>().Get());
    EXPECT_FALSE(intro.GetComponent<SequenceDirector>()->IsEnabled());
    EXPECT_FALSE(outro.GetComponent<SequenceDirector>()->IsEnabled());
    EXPECT_THAT(m_log.TakeOthers(),
                ElementsAre(HasSubstr("Sequence Intro started"), HasSubstr("Sequence Intro finished"),
                            HasSubstr("Sequence Outro started"), HasSubstr("Sequence Outro finished")));
}

}  // namespace
}  // namespace Zorlo::Testing
