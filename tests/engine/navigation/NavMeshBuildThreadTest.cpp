/*
 * Starts navigation mesh builds with UpdateAsync and polls the returned operation through
 * keepWaiting until it reports the end. The two tests change what the build was given while it may
 * still be running: one alters the list of sources, the other lets go of the data that was to
 * receive the mesh.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/navigation/NavMeshData.h"

namespace Zorlo::Engine {
namespace {

constexpr int32_t kWalkable = 1;
constexpr NavMeshBounds kBounds{{0, 0, 0}, {20, 6, 20}};

NavMeshBuildSettings Walker() {
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.3f;
    settings.voxelSize = 0.1f;
    settings.overrideVoxelSize = true;
    return settings;
}

NavMeshBuildSource Floor() {
    NavMeshBuildSource source;
    source.size = {20, 1, 20};
    // Half a metre down, so that the top of the slab, 1 m thick, lies at height 0.
    source.transform = glm::translate(Matrix(1), Vector3(0, -0.5f, 0));
    return source;
}

// The build reads copies of the sources, and the new mesh takes the old one's place only when the main
// thread asks the wait.
TEST(NavMeshBuildThreadTest, AnAsynchronousBuildTakesEffectWhenItsWaitIsAskedAfterItEnds) {
    const auto data = std::make_shared<NavMeshData>();
    std::vector<NavMeshBuildSource> sources{Floor()};
    const auto operation = data->UpdateAsync(Walker(), sources, kBounds);
    // A build that read this list late would find a floor reaching only 0.5 m from the origin, and
    // the sample at (8, 0, 8) would fail.
    sources.front().size = {1, 1, 1};
    // Time for the build to end. The mesh must be absent whether it has ended or not, so a slow
    // machine cannot fail the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(data->HasMesh());
    while (operation->keepWaiting())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    NavMeshHit hit;
    EXPECT_TRUE(data->SamplePosition({8, 0, 8}, hit, 0.2f, kWalkable)) << "the floor as it was";
}

TEST(NavMeshBuildThreadTest, ABuildWhoseMeshIsGoneEndsQuietly) {
    auto data = std::make_shared<NavMeshData>();
    const std::vector<NavMeshBuildSource> sources{Floor()};
    const auto operation = data->UpdateAsync(Walker(), sources, kBounds);
    data.reset();
    while (operation->keepWaiting())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(operation->Succeeded());
}

}  // namespace
}  // namespace Zorlo::Engine
