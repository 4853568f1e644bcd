/// The navigation mesh of one battle scene: it builds the mesh from the scene's sources and the finders of
/// the units that walk on it, rebuilds it while finders exist, and hands out those finders.
///
/// Nothing in a battle selects the navigation-mesh movers; the deploy zones only ask CheckMesh.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DebugDraw.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "math/XVector3.h"
#include "pathfinding/navmesh/NavMeshPool.h"

namespace Zorlo {

namespace Engine {
class NavMeshData;
}
class LHolder;
class NavMeshFinder;
class NavMeshSource;

class NavMeshMgr final : public Engine::Component, public Engine::DebugDrawn {
public:
    static constexpr std::string_view FINDER_LAYER_NAME = "Finder";
    static constexpr std::string_view NAVMESH_LAYER_NAME = "NavMesh";
    /// Plain walkable ground alone.
    static constexpr int32_t AreaMask = 1;
    static constexpr float IgnoreDistance = 0.25f;

    /// The live manager, or none.
    static Handle<NavMeshMgr> Ins;
    /// The route log; nothing in the game turns it on.
    static bool WriteLog;
    static bool UpLoadLog;
    static Engine::LayerMask FinderRayMask();
    static Engine::LayerMask NavMeshRayMask();

    /// `holder` is the displayed battle's.
    explicit NavMeshMgr(LHolder& holder);
    ~NavMeshMgr() override;

    /// Rebuilds the mesh while any finder exists, so that they see each other.
    void OnRun(int32_t frame);
    /// False, with an error line, when the mesh cannot be built; the mesh before stays.
    bool Build();
    /// The same build on another thread; the task resumes once it is in place.
    static Task BuildAsync(Handle<NavMeshMgr> self);
    /// The build sources of the enabled sources, in list order.
    std::vector<Engine::NavMeshBuildSource> Collect();
    void CheckOffset();
    void Clear();
    Engine::NavMeshBounds QuantizedBounds() const;
    static Engine::Vector3 Quantize(Engine::Vector3 v, Engine::Vector3 quant);

    /// `radius` in centimetres; shapType 0 is a ball, 1 a cube and 2 a block twice as long as it is wide.
    Handle<NavMeshFinder> CreateFinder(const XVector3& pos, int32_t shapType, int32_t radius, int32_t unitId);
    /// Every position may be deployed on.
    static bool CheckMesh(const XVector3& pos);

    void InitLog();
    void Log();
    void CloseLog();

    /// Leaves the manager: its source leaves the mesh.
    void RemoveFinder(NavMeshFinder& finder);

    int32_t Frame() const { return m_frame; }
    int32_t DataVer() const { return m_dataVer; }
    float OffsetY() const { return m_offsetY; }
    const Engine::Vector3& Size() const { return m_size; }
    const std::vector<Handle<NavMeshSource>>& DataList() const { return m_dataList; }
    const std::vector<Handle<NavMeshFinder>>& FinderList() const { return m_finderList; }
    const Engine::NavMeshBuildSettings& Setting() const { return m_setting; }
    const std::string& LogFileName() const { return m_logFileName; }
    /// Adds a source of the scene that came after the manager.
    void AddSource(Handle<NavMeshSource> source);

    /// The mesh's polygon sides, and each finder's way points joined up.
    void OnDrawGizmos(Engine::DebugDraw& draw) override;

    /// Where the target lies relative to the deploy edges.
    NavMeshQuadrant CheckQuadrant(const XVector3& pos) const;
    XVector3 EdgeA1, EdgeA2, EdgeB1, EdgeB2;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void FetchEdges();
    bool Install(bool succeeded, size_t sourceCount);

    LHolder& m_holder;
    uint64_t m_finderID = 0;
    std::vector<Handle<NavMeshSource>> m_dataList;
    std::vector<Handle<NavMeshFinder>> m_finderList;
    Engine::Vector3 m_size{80, 20, 80};
    Engine::NavMeshBuildSettings m_setting;
    Engine::NavMeshBounds m_bounds;
    std::vector<Engine::NavMeshBuildSource> m_sources;
    std::shared_ptr<Engine::NavMeshData> m_data;
    int32_t m_dataId = 0;
    int32_t m_frame = 0;
    int32_t m_dataVer = 0;
    float m_offsetY = 0;
    bool m_hasCheckOffset = false;
    std::string m_logName = "AA";
    int32_t m_logID = 0;
    std::ofstream m_sw;
    std::string m_logFileName;
};

}  // namespace Zorlo
