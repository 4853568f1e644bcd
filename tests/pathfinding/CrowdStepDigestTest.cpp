// Runs in the arm64 build's math tests too: the crowd simulation must come out the same, bit for bit, on
// every processor and from every compiler.
#include <gtest/gtest.h>

#include "pathfinding/CrowdScenes.h"

namespace Zorlo::Testing {
namespace {

/// FNV-1a over the raw bits of every agent's position and velocity.
uint64_t Digest(const RVO::Simulator& simulator) {
    uint64_t hash = 14695981039346656037u;
    const auto add = [&](Fix64 value) {
        auto raw = static_cast<uint64_t>(value.RawValue());
        for (int byte = 0; byte < 8; ++byte, raw >>= 8) {
            hash ^= raw & 0xff;
            hash *= 1099511628211u;
        }
    };
    for (const auto& agent : simulator.Agents()) {
        add(agent->m_position.x());
        add(agent->m_position.y());
        add(agent->m_velocity.x());
        add(agent->m_velocity.y());
    }
    return hash;
}

// The circle, with a box in the way, for 200 frames. Recorded once from the release build; any build that
// differs has a rounding of its own somewhere in the step.
TEST(CrowdStepDigest, TheCircleAroundABoxEndsInTheSameBitsEverywhere) {
    CrowdScene scene;
    CrowdScene::CrossCircle(scene);
    const std::array box{RVO::Vector2(-2.0f, -2.0f), RVO::Vector2(2.0f, -2.0f), RVO::Vector2(2.0f, 2.0f),
                         RVO::Vector2(-2.0f, 2.0f)};
    scene.simulator.addObstacle(box);
    scene.simulator.processObstacles();
    for (int frame = 0; frame < 200; ++frame)
        scene.Step();
    EXPECT_EQ(Digest(scene.simulator), 8779031824522015527u);
}

}  // namespace
}  // namespace Zorlo::Testing
