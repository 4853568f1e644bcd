/*
 * Checks by counting frames that Delay and DelayRepeat hide an object for about a second: Delay
 * once, DelayRepeat after each activation.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/tasks/Delay.h"
#include "framework/core/tasks/DelayRepeat.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

class DelayTest : public Testing::EngineTest {
protected:
    void ExpectHiddenForOneSecond(const Engine::SceneObject& object) {
        EXPECT_FALSE(object.IsActiveSelf());
        // After 58 frames the object must still be hidden, and by 62 it must show, so the switch
        // may fall a few frames either way.
        StepFrames(58);
        EXPECT_FALSE(object.IsActiveSelf());
        StepFrames(4);
        EXPECT_TRUE(object.IsActiveInHierarchy());
    }

    Engine::SceneObject& m_object = Engine::SceneObject::Create();
};

TEST_F(DelayTest, DelayHidesTheWholeTreeOnce) {
    Engine::SceneObject& child = Engine::SceneObject::Create();
    child.GetTransform().SetParent(&m_object.GetTransform());
    m_object.AddComponent<Delay>();
    StepFrames();
    ExpectHiddenForOneSecond(child);

    m_object.SetActive(false);
    m_object.SetActive(true);
    StepFrames();
    EXPECT_TRUE(child.IsActiveInHierarchy());
}

TEST_F(DelayTest, DelayRepeatPutsOffEveryShowing) {
    m_object.AddComponent<DelayRepeat>();
    // No frame runs first, unlike with Delay above: the object must already be inactive when
    // AddComponent returns.
    ExpectHiddenForOneSecond(m_object);
    m_object.SetActive(false);
    m_object.SetActive(true);
    ExpectHiddenForOneSecond(m_object);
}

}  // namespace
}  // namespace Zorlo
