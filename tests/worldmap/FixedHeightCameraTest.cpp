#include "engine/base/ScopeExit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/scene/Layers.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "worldmap/FixedHeightCamera.h"

namespace Zorlo::Testing {
namespace {

class FixedHeightCameraTest : public FrameworkTest {
protected:
    /// A slab of "SceneWorld" ground whose top lies at `top`, under x and z from -50 to 50.
    static void Ground(float top) {
        Engine::SceneObject& slab = Engine::SceneObject::Create("slab");
        slab.SetLayer(Engine::NameToLayer("SceneWorld"));
        auto& box = slab.AddComponent<Engine::BoxCollider>();
        box.center = {0, top - 0.5f, 0};
        box.size = {100, 1, 100};
    }

    static FixedHeightCamera& Camera(Engine::Vector3 at) {
        Engine::SceneObject& object = Engine::SceneObject::Create("camera");
        object.GetTransform().SetPosition(at);
        // Looking straight down, its right along x and its up along z.
        object.GetTransform().SetRotation(Engine::Quaternion(0.70710678f, 0.70710678f, 0, 0));
        return object.AddComponent<FixedHeightCamera>();
    }
};

TEST_F(FixedHeightCameraTest, ADragSlidesTheTargetInTheCamerasAxesAndTheCameraEasesAfterIt) {
    Ground(0);
    FixedHeightCamera& camera = Camera({0, 20, 0});
    StepFrames();
    EXPECT_FLOAT_EQ(camera.height, 20);
    camera.Move({10, 0});
    camera.Move({0, 0});
    ExpectNear(camera.Target(), {-3, 20, 0});
    StepFrames();
    ExpectNear(camera.GetTransform().Position(), {-0.6f, 20, 0});
}

TEST_F(FixedHeightCameraTest, TheHeightFollowsTheGroundThatIsHighEnough) {
    Ground(8);
    FixedHeightCamera& camera = Camera({0, 30, 0});
    StepFrames();
    EXPECT_FLOAT_EQ(camera.height, 22);
    camera.FollowGround();
    EXPECT_NEAR(camera.Target().y, 30, 1e-4f);
    // One line for each ray that counted, after the log's own header: the text, then the point hit.
    EXPECT_THAT(
        m_log.TakeErrors(),
        ::testing::AllOf(::testing::SizeIs(9), ::testing::Each(::testing::ContainsRegex(
                                                   R"(\] hitInfo\.point -?[0-9.]+,8\.000000,-?[0-9.]+$)"))));

    // Ground below the least height is passed over.
    camera.MiniHeight = 9;
    camera.SetTargetPos({0, 40, 0});
    camera.FollowGround();
    EXPECT_FLOAT_EQ(camera.Target().y, 40);
}

// A scene looked at on its own, without the client's start-up, reads the input itself: a finger that moved,
// else the mouse while its button is held.
class FixedHeightCameraAloneTest : public EngineTest {};

TEST_F(FixedHeightCameraAloneTest, AMovedFingerElseTheHeldMouseDrags) {
    Engine::SceneObject& object = Engine::SceneObject::Create("camera");
    object.GetTransform().SetPosition({0, 20, 0});
    object.GetTransform().SetRotation(Engine::Quaternion(0.70710678f, 0.70710678f, 0, 0));
    FixedHeightCamera& camera = object.AddComponent<FixedHeightCamera>();
    StepFrames();
    const ScopeExit noInput([] { Engine::Input() = {}; });
    Engine::Input().pointerDelta = {10, 0};
    StepFrames();
    ExpectNear(camera.Target(), {0, 20, 0});

    Engine::Input().primaryButtonHeld = true;
    StepFrames();
    ExpectNear(camera.Target(), {-3, 20, 0});
    Engine::Input().touches = {{0, Engine::TouchPhase::Moved, {50, 50}, {10, 0}}};
    Engine::Input().pointerDelta = {-100, 0};
    StepFrames();
    ExpectNear(camera.Target(), {-6, 20, 0});
}

// The ground is followed once every 20 ms of game time, however long the frames are.
TEST_F(FixedHeightCameraTest, TheGroundIsFollowedAtASteadyRate) {
    Ground(8);
    FixedHeightCamera& camera = Camera({0, 30, 0});
    camera.FixedHeight = true;
    Clock().SetStep(std::chrono::milliseconds(20));
    StepFrames(2);
    m_log.TakeErrors();
    Clock().SetStep(std::chrono::milliseconds(10));
    StepFrames(4);
    EXPECT_THAT(m_log.TakeErrors(), ::testing::SizeIs(2 * 9));
    Clock().SetStep(std::chrono::milliseconds(60));
    StepFrames();
    EXPECT_THAT(m_log.TakeErrors(), ::testing::SizeIs(3 * 9));
    EXPECT_NEAR(camera.Target().y, 30, 1e-4f);
}

}  // namespace
}  // namespace Zorlo::Testing
