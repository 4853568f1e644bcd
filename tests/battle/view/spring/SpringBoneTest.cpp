#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "battle/view/spring/SpringBone.h"
#include "battle/view/spring/SpringCollider.h"
#include "battle/view/spring/SpringManager.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"

namespace Zorlo {
namespace {

using Engine::Vector3;
using Testing::ExpectNear;

// A bone at the origin whose tip lies 1 m along -x, its rest direction.
class SpringBoneTest : public Testing::EngineTest {
protected:
    SpringBoneTest() {
        Engine::SceneObject& bone = Engine::SceneObject::Create("bone");
        Engine::SceneObject& tip = Engine::SceneObject::Create("tip");
        tip.GetTransform().SetParent(bone.GetTransform());
        tip.GetTransform().SetLocalPosition({-1, 0, 0});
        m_bone = bone.AddComponent<SpringBone>();
        StepFrames();  // the bone measures its tip
    }

    SpringBone& Bone() const { return *m_bone; }

    Handle<SpringBone> m_bone;
};

TEST_F(SpringBoneTest, ATipAtRestWithoutForcesStays) {
    Bone().stiffnessForce = 0;
    Bone().springForce = Vector3(0);
    EXPECT_FLOAT_EQ(Bone().SpringLength(), 1);
    Bone().Force(0.1f);
    ExpectNear(Bone().CurrTipPos(), {-1, 0, 0});
    ExpectNear(Bone().PrevTipPos(), {-1, 0, 0});
    ExpectNear(Bone().GetTransform().Rotation() * Vector3(-1, 0, 0), {-1, 0, 0});
}

TEST_F(SpringBoneTest, ATipKeepsTheUndampedShareOfItsLastStep) {
    Bone().stiffnessForce = 0;
    Bone().springForce = Vector3(0);
    // It moved 0.1 m up in the last step; 60 % of that goes on before the tip is put back at 1 m.
    Bone().SetTipPositions({-1, 0, 0}, {-1, -0.1f, 0});
    Bone().Force(0.1f);
    const Vector3 tip = Bone().CurrTipPos();
    EXPECT_NEAR(tip.y / -tip.x, 0.06f, 1e-5f);
    EXPECT_NEAR(glm::length(tip), 1, 1e-5f);
    ExpectNear(Bone().PrevTipPos(), {-1, 0, 0});
    // The bone turns most of the way toward its tip.
    const Vector3 aim = Bone().GetTransform().Rotation() * Vector3(-1, 0, 0);
    EXPECT_GT(aim.y, 0.04f);
    EXPECT_LT(aim.y, 0.0599f);
}

TEST_F(SpringBoneTest, ATipThatWouldEnterAColliderLiesOnItsSurfaceAtItsLength) {
    Bone().stiffnessForce = 0;
    Bone().springForce = Vector3(0);
    Engine::SceneObject& ball = Engine::SceneObject::Create("ball");
    ball.GetTransform().SetPosition({-1, -0.05f, 0});
    auto& collider = ball.AddComponent<SpringCollider>();
    collider.radius = 0.1f;
    Bone().colliders.emplace_back(collider);
    Bone().Force(0.1f);
    // Pushed 0.15 m from the ball's centre to (-1, 0.1, 0), then back to 1 m from the bone.
    ExpectNear(Bone().CurrTipPos(), glm::normalize(Vector3(-1, 0.1f, 0)));
}

TEST_F(SpringBoneTest, AManagerSwingsItsBonesOnlyInsideItsWindow) {
    Engine::SceneObject& model = Engine::SceneObject::Create("model");
    auto& manager = model.AddComponent<SpringManager>();
    manager.springBones.emplace_back(Bone());
    manager.stiffnessForce = 0.02f;
    manager.Init();
    EXPECT_FLOAT_EQ(Bone().stiffnessForce, 0.02f);

    // A frame longer than the window right after Run only eases.
    manager.Run();
    EXPECT_TRUE(manager.isRuning);
    manager.Step(0.2f);
    ExpectNear(Bone().CurrTipPos(), {-1, 0, 0});
    ExpectNear(Bone().PrevTipPos(), {-1, 0, 0});

    // Inside the window the light gravity pulls the tip down.
    manager.Run();
    manager.Step(0.05f);
    EXPECT_LT(Bone().CurrTipPos().y, 0);
    EXPECT_FLOAT_EQ(manager.RunTime(), 0.05f);
    manager.Stop();
    EXPECT_TRUE(manager.isStoping);
    EXPECT_FALSE(manager.isRuning);
    EXPECT_FLOAT_EQ(manager.RunTime(), 0.05f);
}

}  // namespace
}  // namespace Zorlo
