/*
 * Describes a scene object to the mesh build and turns mesh corners in metres into integer
 * centimetres.
 */
#include "pathfinding/navmesh/NavMeshSource.h"

#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "math/Rounding.h"
#include "math/SaturatingCast.h"

namespace Zorlo {

namespace {

constexpr float kCentimetresPerMetre = 100.0f;

int32_t RoundToCentimetres(float metres) {
    return SaturatingCast<int32_t>(RoundHalfToEven(static_cast<double>(metres * kCentimetresPerMetre)));
}

}  // namespace

void NavMeshSource::CacheTransform() { m_thisTransform = &GetTransform(); }

// Shape, area, size and mesh are frozen at the first call, so later changes to those fields have
// no effect; only the transform is read anew each time.
Engine::NavMeshBuildSource NavMeshSource::GetSource() {
    if (!m_isInit) {
        m_isInit = true;
        m_source.shape = Shape;
        m_source.area = Area;
        m_source.size = Size;
        if (Shape == Engine::NavMeshBuildSourceShape::Mesh)
            if (const auto filter = Owner().GetComponent<Engine::MeshFilter>())
                m_source.mesh = filter->sharedMesh;
    }
    if (!m_thisTransform)
        CacheTransform();
    m_source.transform = m_thisTransform->LocalToWorld();
    return m_source;
}

// With dropHeight false the height is kept and rounded like x and z: 0.125 m gives 12, 0.375 m
// gives 38.
XVector3 RoundToInt100(Engine::Vector3 corner, bool dropHeight) {
    return {RoundToCentimetres(corner.x), dropHeight ? 0 : RoundToCentimetres(corner.y),
            RoundToCentimetres(corner.z)};
}

}  // namespace Zorlo
