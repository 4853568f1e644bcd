#include <gmock/gmock.h>

#include <chrono>
#include <cmath>

#include "assets/ABMgr.h"
#include "assets/pools/SceneObjectPoolRegistry.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/TemplateAssets.h"
#include "worldmap/FogCtrl.h"

namespace Zorlo {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

constexpr Vector3 kCamera{50, 10, -20};

/// The fog on a camera at (50, 10, -20), frames of a tenth of a second, its cloud a sprite from the pools.
class FogCtrlTest : public Testing::FrameworkTest {
protected:
    FogCtrlTest() {
        auto assets = std::make_unique<Testing::TemplateAssets>();
        SceneObject& cloud = SceneObject::Create("mapFog", SceneObject::Home::Outside);
        cloud.AddComponent<Engine::SpriteRenderer>();
        assets->Add(std::string(FogCtrl::kCloudTemplate), cloud);
        ABMgr::Install(std::move(assets));
        Clock().SetStep(std::chrono::milliseconds(100));
        SceneObject& camera = SceneObject::Create("Main camera");
        camera.GetTransform().SetPosition(kCamera);
        m_fog = camera.AddComponent<FogCtrl>();
    }

    float Alpha() const { return m_fog->Cloud() ? m_fog->Cloud()->color.a : -1; }

    Handle<FogCtrl> m_fog;
};

// Ten seconds before the cycle runs, then more than ten without a cloud; it comes within a few units of
// the camera on the ground, fades in, stays put but for its drift while shown, and fades out.
TEST_F(FogCtrlTest, TheFirstCloudComesAfterTwentySecondsAndNoOtherWhileItShows) {
    StepFrames(99);
    EXPECT_FALSE(m_fog->IsRunning());
    StepFrames(2);
    ASSERT_TRUE(m_fog->IsRunning());
    ASSERT_TRUE(m_fog->Cloud());
    EXPECT_EQ(Alpha(), 0);

    int32_t frames = 101;
    while (Alpha() == 0 && frames < 400) {
        StepFrames();
        ++frames;
    }
    EXPECT_GT(frames, 200);
    EXPECT_LT(frames, 206);
    const Vector3 placed = m_fog->Cloud()->GetTransform().Position();
    EXPECT_EQ(placed.y, 0);
    EXPECT_LE(std::abs(placed.x - kCamera.x), 4.01f);
    EXPECT_LE(std::abs(placed.z - kCamera.z), 3.01f);
    EXPECT_GE(m_fog->HoldTime(), 20);
    EXPECT_LT(m_fog->HoldTime(), 30);

    StepFrames(9);
    EXPECT_TRUE(m_fog->IsShowing());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Shown for the hold time from the placement, it moves two thousandths a frame along its own x axis,
    // which lies along the world's.
    const int32_t shownFrames = 10 * m_fog->HoldTime() - 10;
    Vector3 last = m_fog->Cloud()->GetTransform().Position();
    for (int32_t frame = 0; frame < shownFrames; ++frame) {
        StepFrames();
        const Vector3 now = m_fog->Cloud()->GetTransform().Position();
        ASSERT_NEAR(now.x - last.x, 0.002f, 1e-4f) << frame;
        ASSERT_EQ(now.z, last.z);
        last = now;
    }
    EXPECT_TRUE(m_fog->IsShowing());
    StepFrames(12);
    EXPECT_FALSE(m_fog->IsShowing());
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(FogCtrlTest, StopHaltsTheCycleRunResumesItAndDisposeGivesTheCloudBack) {
    StepFrames(150);
    ASSERT_TRUE(m_fog->IsRunning());
    m_fog->Stop();
    StepFrames(150);
    EXPECT_EQ(m_fog->Time(), 0);
    EXPECT_EQ(Alpha(), 0);
    m_fog->Run();
    StepFrames(100);
    EXPECT_EQ(Alpha(), 0);
    StepFrames(10);
    EXPECT_GT(Alpha(), 0);

    const Handle<SceneObject> cloud = m_fog->Cloud()->Owner();
    m_fog->Dispose();
    EXPECT_FALSE(m_fog->IsRunning());
    EXPECT_FALSE(m_fog->Cloud());
    EXPECT_EQ(SceneObjectPoolRegistry::TakeObjInstance(FogCtrl::kCloudTemplate), cloud);
}

}  // namespace
}  // namespace Zorlo
