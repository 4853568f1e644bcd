/*
 * Owns the battle's navigation mesh and rebuilds it as units move. OnCreate fixes the field's
 * edges, the build settings and the bounds, and registers the sources already in the scene.
 * CreateFinder adds a unit together with a source that blocks the ground under it, and OnRun
 * builds again each frame while there are finders. Each build collects the enabled sources,
 * updates the same mesh data in place and passes through Install, which settles the mesh height
 * and counts the version. Ins points to the current manager.
 */
#include "pathfinding/navmesh/NavMeshMgr.h"

#include <cmath>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/PlayerData.h"
#include "engine/base/Errors.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshSource.h"

namespace Zorlo {

namespace {

// The walker that the battle's mesh is cut for, in metres, and its voxels.
constexpr float kWalkerHeight = 100.0f;
constexpr float kWalkerRadius = 0.3f;
constexpr float kVoxelSize = 0.1f;
// At 0.1 m a voxel, a tile is 12.8 m wide.
constexpr int32_t kTileVoxels = 128;
constexpr float kMinRegionArea = 0.1f;
/// The built area's centre snaps to a tenth of its size.
constexpr float kBoundsQuantum = 0.1f;
/// How far from the origin the mesh's height is looked for.
constexpr float kOffsetReach = 1.0f;

// The values that CreateFinder's shapType is matched against; any other number is treated as a
// ball.
enum class FinderShape : int32_t { Ball = 0, Cube = 1, Block = 2 };

}  // namespace

Handle<NavMeshMgr> NavMeshMgr::Ins;
bool NavMeshMgr::WriteLog = false;
bool NavMeshMgr::UpLoadLog = false;

Engine::LayerMask NavMeshMgr::FinderRayMask() {
    return Engine::LayerBit(Engine::NameToLayer(FINDER_LAYER_NAME));
}
Engine::LayerMask NavMeshMgr::NavMeshRayMask() {
    return Engine::LayerBit(Engine::NameToLayer(NAVMESH_LAYER_NAME));
}

NavMeshMgr::NavMeshMgr(LHolder& holder) : m_holder(holder) {}

NavMeshMgr::~NavMeshMgr() {
    // Clear sets the id to zero, so data that it has already removed is not removed twice.
    if (m_dataId != 0)
        Engine::NavMesh::RemoveNavMeshData(m_dataId);
}

void NavMeshMgr::OnCreate() {
    if (WriteLog) {
        const PlayerData& player = m_holder.RolePlayer();
        if (player.m_userName) {
            m_logName = *player.m_userName;
            m_logID = player.m_userId;
        }
        InitLog();
    }
    // Must run before QuantizedBounds, which uses the size set here.
    FetchEdges();

    m_data = std::make_shared<Engine::NavMeshData>();
    m_dataId = Engine::NavMesh::AddNavMeshData(m_data);

    m_setting.agentHeight = kWalkerHeight;
    m_setting.agentRadius = kWalkerRadius;
    m_setting.voxelSize = kVoxelSize;
    m_setting.overrideVoxelSize = true;
    m_setting.tileSize = kTileVoxels;
    m_setting.overrideTileSize = true;
    m_setting.minRegionArea = kMinRegionArea;
    m_bounds = QuantizedBounds();

    // Finds only sources that are in the scene by now; later ones have to come in through
    // AddSource.
    for (const Handle<Engine::SceneObject>& root : Engine::Scene::Roots())
        for (const Handle<NavMeshSource>& source : root->GetComponentsInChildren<NavMeshSource>())
            AddSource(source);
    Ins = Handle<NavMeshMgr>(*this);
}

/// Without a layout the edges stay at the origin and the built area keeps its first size.
void NavMeshMgr::FetchEdges() {
    try {
        LBattleUtils::GetMapEdge(m_holder, EdgeA1, EdgeA2, EdgeB1, EdgeB2);
    } catch (const NullError&) {
        return;
    }
    // Takes the field as centred on the origin: an edge at x -600 is 6 m out and gives a width of
    // 12 m. The height keeps its first value.
    m_size.x = 2 * MathX::ConvertToEngineValueFromCM(std::abs(EdgeA1.x));
    m_size.z = 2 * MathX::ConvertToEngineValueFromCM(std::abs(EdgeA1.z));
}

// The first build does not wait for a finder, unlike those in OnRun.
void NavMeshMgr::OnStart() { Build(); }

void NavMeshMgr::OnDestroy() {
    // Only the current manager may empty the shared pools. Another one leaves them alone, and its
    // destructor still removes its mesh data.
    if (!(Ins == *this))
        return;
    Clear();
    NavMeshPools::Shared().ClearAll();
    if (WriteLog)
        CloseLog();
    Ins = {};
}

void NavMeshMgr::AddSource(Handle<NavMeshSource> source) {
    if (!source)
        return;
    source->CacheTransform();
    m_dataList.push_back(std::move(source));
}

void NavMeshMgr::Clear() {
    m_dataList.clear();
    m_finderList.clear();
    if (m_dataId != 0)
        Engine::NavMesh::RemoveNavMeshData(m_dataId);
    m_dataId = 0;
}

void NavMeshMgr::OnRun(int32_t frame) {
    m_frame = frame;
    // Finders move and carry their obstacles with them, so the mesh is cut anew each frame;
    // without finders the last build stands.
    if (!m_finderList.empty())
        Build();
    if (WriteLog)
        Log();
}

std::vector<Engine::NavMeshBuildSource> NavMeshMgr::Collect() {
    std::vector<Engine::NavMeshBuildSource> sources;
    for (const Handle<NavMeshSource>& source : m_dataList)
        if (source && source->IsEnable)
            sources.push_back(source->GetSource());
    return sources;
}

bool NavMeshMgr::Build() {
    m_sources = Collect();
    return Install(m_data->Update(m_setting, m_sources, m_bounds), m_sources.size());
}

// Static and given a handle, because the manager may be destroyed while the build is under way.
// The handle is therefore checked again after the wait, before the result is installed.
Task NavMeshMgr::BuildAsync(Handle<NavMeshMgr> self) {
    if (!self)
        co_return;
    self->m_sources = self->Collect();
    const auto operation = self->m_data->UpdateAsync(self->m_setting, self->m_sources, self->m_bounds);
    co_yield operation;
    if (self)
        self->Install(operation->Succeeded(), self->m_sources.size());
}

// The common end of both kinds of build. A failure is logged and leaves the version as it was.
bool NavMeshMgr::Install(bool succeeded, size_t /*sourceCount*/) {
    if (!succeeded) {
        m_holder.Logger().LogError("Build Navmesh failed");
        return false;
    }
    // The height is looked up until one lookup succeeds and is then kept for all later builds.
    if (!m_hasCheckOffset)
        CheckOffset();
    ++m_dataVer;
    return true;
}

void NavMeshMgr::CheckOffset() {
    Engine::NavMeshHit hit;
    Engine::NavMesh::SamplePosition(Engine::Vector3(0), hit, kOffsetReach, AreaMask);
    m_offsetY = hit.position.y;
    // A mesh with no ground near the origin yet is asked again after the next build.
    m_hasCheckOffset = hit.hit;
}

Engine::Vector3 NavMeshMgr::Quantize(Engine::Vector3 v, Engine::Vector3 quant) {
    const auto snap = [](float value, float step) { return step * std::floor(value / step); };
    return {snap(v.x, quant.x), snap(v.y, quant.y), snap(v.z, quant.z)};
}

Engine::NavMeshBounds NavMeshMgr::QuantizedBounds() const {
    return {Quantize(GetTransform().Position(), kBoundsQuantum * m_size), m_size};
}

// Makes a child object with a collider, which other finders' rays hit, and a source of matching
// shape, which blocks the mesh. Both take their size from the radius.
Handle<NavMeshFinder> NavMeshMgr::CreateFinder(const XVector3& pos, int32_t shapType, int32_t radius,
                                               int32_t unitId) {
    const float r = MathX::ConvertToEngineValueFromCM(radius);
    ++m_finderID;
    Engine::SceneObject& object = Engine::SceneObject::Create("finder");
    object.SetLayer(Engine::NameToLayer(FINDER_LAYER_NAME));
    object.GetTransform().SetParent(Handle<Engine::Transform>(GetTransform()));
    object.GetTransform().SetPosition(pos.ToEngineVector3());

    NavMeshSource& source = object.AddComponent<NavMeshSource>();
    Handle<Engine::Collider> collider;
    switch (static_cast<FinderShape>(shapType)) {
        case FinderShape::Cube:
        case FinderShape::Block: {
            // A block is twice as long along z as it is wide: a radius of 50 gives 0.5 m by 1 m.
            const float length = static_cast<FinderShape>(shapType) == FinderShape::Block ? 2 * r : r;
            Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
            box.size = {r, r, length};
            source.Shape = Engine::NavMeshBuildSourceShape::Box;
            source.Size = {r, 0, length};
            collider = Handle<Engine::Collider>(box);
            break;
        }
        default: {
            Engine::SphereCollider& sphere = object.AddComponent<Engine::SphereCollider>();
            sphere.radius = r;
            source.Shape = Engine::NavMeshBuildSourceShape::Sphere;
            source.Size = {r, 0, r};
            collider = Handle<Engine::Collider>(sphere);
        }
    }
    source.IsEnable = true;
    source.DynamicIgnore = true;
    // Cuts the unit's footprint out of the walkable ground from the next build on.
    source.Area = Engine::kNavAreaNotWalkable;
    // Comes after the object is placed, because AddSource caches the transform.
    AddSource(Handle<NavMeshSource>(source));

    NavMeshFinder& finder = object.AddComponent<NavMeshFinder>();
    finder.Setup(m_holder, *this, collider, Handle<NavMeshSource>(source));
    finder.UnitId = unitId;
    finder.ID = m_finderID;
    finder.SetMy(pos, radius);
    m_finderList.emplace_back(finder);
    return Handle<NavMeshFinder>(finder);
}

// Drops the finder and its source together, and clears out empty handles on the way. The scene
// object itself is not destroyed here.
void NavMeshMgr::RemoveFinder(NavMeshFinder& finder) {
    std::erase_if(m_finderList, [&](const Handle<NavMeshFinder>& f) { return !f || f == finder; });
    std::erase_if(m_dataList, [&](const Handle<NavMeshSource>& s) { return !s || s == finder.Source(); });
}

void NavMeshMgr::OnDrawGizmos(Engine::DebugDraw& draw) {
    constexpr Engine::Color kMeshSide{0, 1, 1, 0.6f};
    constexpr Engine::Color kRoute{1, 1, 0, 1};
    constexpr float kAboveMesh = 0.02f;
    const Engine::Vector3 lift(0, kAboveMesh, 0);
    draw.color = kMeshSide;
    for (const Engine::NavMeshData::Edge& edge :
         m_data ? m_data->Edges() : std::vector<Engine::NavMeshData::Edge>{})
        draw.DrawLine(edge.from + lift, edge.to + lift);
    draw.color = kRoute;
    for (const Handle<NavMeshFinder>& finder : m_finderList) {
        if (!finder)
            continue;
        const std::vector<XVector3>& corners = finder->Corners();
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            Engine::Vector3 from = corners[i].ToEngineVector3(), to = corners[i + 1].ToEngineVector3();
            // Routes are drawn flat at the mesh height, a little above the mesh lines so that they
            // stay visible.
            from.y = to.y = m_offsetY + 2 * kAboveMesh;
            draw.DrawLine(from, to);
        }
    }
}

bool NavMeshMgr::CheckMesh(const XVector3& /*pos*/) { return true; }

// Tests z first, so a point beyond two edges gets one of the four corner values. With x from -600
// to 600 and z from -1000 to 1000, (700, 0, 1200) is ForwardRight. The comparisons are strict: a
// point exactly on an edge still counts as inside and gives Zero.
NavMeshQuadrant NavMeshMgr::CheckQuadrant(const XVector3& pos) const {
    if (pos.z > EdgeB1.z) {
        if (pos.x < EdgeB1.x)
            return NavMeshQuadrant::ForwardLeft;
        return pos.x > EdgeB2.x ? NavMeshQuadrant::ForwardRight : NavMeshQuadrant::Forward;
    }
    if (pos.z < EdgeA1.z) {
        if (pos.x < EdgeA1.x)
            return NavMeshQuadrant::BackLeft;
        return pos.x > EdgeA2.x ? NavMeshQuadrant::BackRight : NavMeshQuadrant::Back;
    }
    if (pos.x < EdgeA1.x)
        return NavMeshQuadrant::Left;
    return pos.x > EdgeA2.x ? NavMeshQuadrant::Right : NavMeshQuadrant::Zero;
}

}  // namespace Zorlo
