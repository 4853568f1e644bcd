#include <cmath>
#include <limits>

#include "engine/graphics/ParticleSystem.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"

namespace Zorlo::Engine {
namespace {

/// Frames of an eighth of a second, which floats hold exactly. A fresh system emits nothing on its own
/// and moves nothing: particles stand still where they are born, for ten seconds.
class ParticleSystemTest : public Testing::EngineTest {
protected:
    ParticleSystemTest() { Clock().SetStep(std::chrono::milliseconds(125)); }

    static ParticleSystem& MakeSystem(SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create("Effect");
        if (parent)
            object.GetTransform().SetParent(parent->GetTransform());
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.rateOverTime = 0;
        system.startSpeed = {0, 0};
        system.startLifetime = {10, 10};
        system.shapeEnabled = false;
        return system;
    }
};

// A cycle of a second at 8 a second is one particle a frame; the burst at 0.5 s comes in the frame that
// starts there. The last particles, born at 1 s, die at 4 s, and only then does the system stop playing.
TEST_F(ParticleSystemTest, ACycleEmitsAtItsRateAndItsBurstsThenPlaysUntilItsLastParticleDies) {
    ParticleSystem& system = MakeSystem();
    system.duration = 1;
    system.loop = false;
    system.rateOverTime = 8;
    system.startLifetime = {3, 3};
    system.bursts = {{0.5f, 4}};
    ASSERT_TRUE(system.IsPlaying());

    StepFrames(4);
    EXPECT_EQ(system.ParticleCount(), 4);
    StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 9);
    StepFrames(3);
    EXPECT_EQ(system.ParticleCount(), 12);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());

    // A particle of frame k dies in frame k + 24; those of the burst in frame 28.
    StepFrames(19);
    EXPECT_EQ(system.ParticleCount(), 9);
    StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 4);
    StepFrames(3);
    EXPECT_EQ(system.ParticleCount(), 1);
    EXPECT_TRUE(system.IsPlaying());
    StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());

    // Played again, and again once that cycle is over while its particles live, it starts a new cycle
    // among them.
    system.Play();
    StepFrames(8);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_EQ(system.ParticleCount(), 12);
    system.Play();
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_EQ(system.Time(), 0);
    StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 13);
}

TEST_F(ParticleSystemTest, ALoopBurstsInEveryCycleUntilStoppedAndPlayStartsAFreshCycle) {
    ParticleSystem& system = MakeSystem();
    system.duration = 0.5f;
    system.bursts = {{0, 2}};
    system.maxParticles = 5;

    StepFrames(8);
    EXPECT_EQ(system.ParticleCount(), 4);
    StepFrames(4);
    EXPECT_EQ(system.ParticleCount(), 5);  // no more than it may have

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    StepFrames(4);
    EXPECT_EQ(system.ParticleCount(), 5);
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);

    system.Play();
    EXPECT_EQ(system.Time(), 0);
    StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 2);
    EXPECT_TRUE(system.IsPlaying());
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying());
}

// A particle of the burst at 0 is born at the start of the first frame and moves at 4 m/s along z.
TEST_F(ParticleSystemTest, TheSimulationSpeedScalesGameTimeAndZeroHoldsEverythingStill) {
    const struct {
        float speed;
        int32_t count;
        float z;
    } cases[] = {{0, 0, 0}, {1, 1, 0.5f}, {2, 1, 1}, {-1, 0, 0}};
    for (const auto& row : cases) {
        ParticleSystem& system = MakeSystem();
        system.bursts = {{0, 1}};
        system.startSpeed = {4, 4};
        system.simulationSpeed = row.speed;
        StepFrames(1);
        ASSERT_EQ(system.ParticleCount(), row.count) << row.speed;
        if (row.count > 0) {
            EXPECT_FLOAT_EQ(system.Particles()[0].position.z, row.z) << row.speed;
        }
        EXPECT_FLOAT_EQ(system.Time(), 0.125f * std::max(row.speed, 0.0f)) << row.speed;
        system.Owner().DestroyNow();
    }
}

TEST_F(ParticleSystemTest, GravityPullsDownTheWorldAndLocalParticlesMoveWithTheirObject) {
    ParticleSystem& system = MakeSystem();
    system.bursts = {{0, 1}};
    system.gravityModifier = 1;
    // Turned upside down, the object's own down is the world's up.
    system.GetTransform().SetRotation(FromEulerDegrees({0, 0, 180}));
    StepFrames(3);
    ASSERT_EQ(system.ParticleCount(), 1);
    // Born in the first frame, it falls in the next two, its velocity changed before each move.
    const float fallen = 9.81f * 0.125f * 0.125f * (1 + 2);
    EXPECT_NEAR(system.Particles()[0].position.y, fallen, 1e-5f);

    ParticleSystem& world = MakeSystem();
    world.simulationSpace = ParticleSpace::World;
    world.bursts = {{0, 1}};
    world.GetTransform().SetPosition({3, 0, 0});
    StepFrames(1);
    world.GetTransform().SetPosition({0, 0, 0});
    ASSERT_EQ(world.ParticleCount(), 1);
    EXPECT_EQ(world.Particles()[0].position, Vector3(3, 0, 0));
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticlesWithinTheirBounds) {
    ParticleSystem& sphere = MakeSystem();
    sphere.shapeEnabled = true;
    sphere.shape = ParticleShape::Sphere;
    sphere.radius = 2;
    sphere.startSpeed = {1, 1};
    sphere.bursts = {{0, 200}};
    ParticleSystem& cone = MakeSystem();
    cone.shapeEnabled = true;
    cone.shape = ParticleShape::Cone;
    cone.radius = 1;
    cone.angle = 30;
    cone.startSpeed = {1, 1};
    cone.bursts = {{0, 200}};
    ParticleSystem& box = MakeSystem();
    box.shapeEnabled = true;
    box.shape = ParticleShape::Box;
    box.boxSize = {2, 4, 6};
    box.bursts = {{0, 200}};
    StepFrames(1);

    ASSERT_EQ(sphere.ParticleCount(), 200);
    for (const Particle& particle : sphere.Particles()) {
        // Moved an eighth of a metre outward from where it was born.
        EXPECT_LE(glm::length(particle.position), 2.125f + 1e-4f);
        EXPECT_NEAR(glm::length(particle.velocity), 1, 1e-4f);
        EXPECT_GT(glm::dot(particle.position, particle.velocity), 0);
    }
    ASSERT_EQ(cone.ParticleCount(), 200);
    for (const Particle& particle : cone.Particles()) {
        EXPECT_GE(particle.velocity.z, std::cos(glm::radians(30.0f)) - 1e-4f);
        const Vector3 start = particle.position - particle.velocity * 0.125f;
        EXPECT_NEAR(start.z, 0, 1e-5f);
        EXPECT_LE(glm::length(start), 1 + 1e-4f);
    }
    ASSERT_EQ(box.ParticleCount(), 200);
    for (const Particle& particle : box.Particles()) {
        EXPECT_LE(std::abs(particle.position.x), 1);
        EXPECT_LE(std::abs(particle.position.y), 2);
        EXPECT_LE(std::abs(particle.position.z), 3);
    }
}

// Simulate runs in steps of a thirtieth of a second; the bursts lie well between them.
TEST_F(ParticleSystemTest, SimulateJumpsAheadWithTheChildrenAndGoesOnFromThere) {
    ParticleSystem& system = MakeSystem();
    system.duration = 1;
    system.bursts = {{0.1f, 1}, {0.3f, 2}, {0.71f, 4}};
    ParticleSystem& child = MakeSystem(&system.Owner());
    child.bursts = {{0.2f, 8}};
    child.Stop();
    child.Owner().SetActive(false);

    system.Simulate(0.5f);
    EXPECT_EQ(system.ParticleCount(), 3);
    EXPECT_NEAR(system.Time(), 0.5f, 1e-5f);
    EXPECT_EQ(child.ParticleCount(), 8);
    EXPECT_TRUE(child.IsPlaying());

    system.Simulate(0.5f, false, false);
    EXPECT_EQ(system.ParticleCount(), 7);
    EXPECT_EQ(child.ParticleCount(), 8);
    system.Simulate(0.5f, false);
    EXPECT_EQ(system.ParticleCount(), 3);

    // A long jump of a looping system ends within a cycle, without walking every step of it, with the
    // particles of the last ten seconds' cycles alive.
    system.Simulate(1e9f, false);
    EXPECT_GE(system.Time(), 0);
    EXPECT_LT(system.Time(), 1);
    EXPECT_GE(system.ParticleCount(), 63);
    EXPECT_LE(system.ParticleCount(), 77);
}

TEST_F(ParticleSystemTest, BecomingActiveAgainPlaysFromTheStartWhenItPlaysOnAwake) {
    ParticleSystem& system = MakeSystem();
    system.bursts = {{0, 3}};
    StepFrames(3);
    ASSERT_EQ(system.ParticleCount(), 3);
    system.Owner().SetActive(false);
    system.Owner().SetActive(true);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(system.Time(), 0);

    system.playOnAwake = false;
    StepFrames(1);
    system.Owner().SetActive(false);
    system.Owner().SetActive(true);
    EXPECT_EQ(system.ParticleCount(), 3);
}

// Settings from a file may be anything; a system then emits what it may and every frame ends.
TEST_F(ParticleSystemTest, SettingsBeyondMeasureNeitherHangNorOverflow) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = std::numeric_limits<float>::infinity();
    system.duration = std::nanf("");
    system.maxParticles = 50;
    system.bursts = {{0, std::numeric_limits<int32_t>::max()}};
    StepFrames(2);
    EXPECT_EQ(system.ParticleCount(), 50);
    system.startLifetime = {std::nanf(""), std::nanf("")};
    system.Simulate(3);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, SizeColourAndSheetTileFollowAParticlesLife) {
    ParticleSystem& system = MakeSystem();
    system.sizeOverLifetime = {{0.5f, 1}, {1, 0}};
    system.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {0, 0.5f, 1, 0}}};
    system.sheetTilesX = 2;
    system.sheetTilesY = 2;
    Particle particle;
    particle.lifetime = 2;
    particle.startSize = 4;
    particle.startColor = {0.5f, 1, 1, 1};
    const struct {
        float age;
        float size;
        Color color;
        glm::vec4 tile;
    } cases[] = {
        {0, 4, {0.5f, 1, 1, 1}, {0, 0, 0.5f, 0.5f}},
        {1.2f, 3.2f, {0.2f, 0.7f, 1, 0.4f}, {0, 0.5f, 0.5f, 1}},
        {1.5f, 2, {0.125f, 0.625f, 1, 0.25f}, {0.5f, 0.5f, 1, 1}},
        {5, 0, {0, 0.5f, 1, 0}, {0.5f, 0.5f, 1, 1}},
    };
    for (const auto& row : cases) {
        particle.age = row.age;
        EXPECT_NEAR(system.SizeOf(particle), row.size, 1e-5f) << row.age;
        const Color color = system.ColorOf(particle);
        EXPECT_NEAR(color.r, row.color.r, 1e-6f) << row.age;
        EXPECT_NEAR(color.g, row.color.g, 1e-6f) << row.age;
        EXPECT_NEAR(color.a, row.color.a, 1e-6f) << row.age;
        EXPECT_EQ(system.SheetRectOf(particle), row.tile) << row.age;
    }
}

}  // namespace
}  // namespace Zorlo::Engine
