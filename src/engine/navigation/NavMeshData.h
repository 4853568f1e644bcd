/// One navigation mesh, built from sources and asked for points and paths. Building replaces the whole mesh;
/// a failed build leaves the one before it.
#pragma once

#include <future>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/tasks/Task.h"

namespace Zorlo::Engine {

namespace Navigation {
struct BuiltMesh;
struct BuildInput;
}  // namespace Navigation

class NavMeshData;

/// A build that runs on a thread of its own. Waiting on it in a task resumes the task on the main thread
/// once the new mesh is in place (or the build has failed).
class NavMeshBuildOperation final : public IWaitCondition {
public:
    ~NavMeshBuildOperation() override;

    bool keepWaiting() override;
    bool IsDone() const { return m_isDone; }
    bool Succeeded() const { return m_succeeded; }

private:
    friend class NavMeshData;

    std::weak_ptr<NavMeshData> m_target;
    std::future<std::unique_ptr<Navigation::BuiltMesh>> m_result;
    bool m_isDone = false;
    bool m_succeeded = false;
};

class NavMeshData : public std::enable_shared_from_this<NavMeshData> {
public:
    struct Edge {
        Vector3 from;
        Vector3 to;
    };

    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Builds the mesh of the sources within the bounds. False when the settings or bounds cannot be built.
    bool Update(const NavMeshBuildSettings& settings, std::span<const NavMeshBuildSource> sources,
                const NavMeshBounds& bounds);
    /// The same on another thread. The sources are read before it returns. Only for data held by a
    /// shared_ptr.
    std::shared_ptr<NavMeshBuildOperation> UpdateAsync(const NavMeshBuildSettings& settings,
                                                       std::span<const NavMeshBuildSource> sources,
                                                       const NavMeshBounds& bounds);

    bool HasMesh() const { return m_built != nullptr; }
    /// The mesh point nearest to `position` within `maxDistance` on the mask's areas.
    bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int32_t areaMask) const;
    /// A path from `from` to `to` over the mask's areas. True with a path of some corners, complete or not.
    bool CalculatePath(Vector3 from, Vector3 to, int32_t areaMask, NavMeshPath& path) const;
    /// The sides of the mesh's polygons, for drawing it.
    std::vector<Edge> Edges() const;

private:
    friend class NavMeshBuildOperation;

    void Install(std::unique_ptr<Navigation::BuiltMesh> built);

    std::unique_ptr<Navigation::BuiltMesh> m_built;
};

}  // namespace Zorlo::Engine
