/// A scene object's part in the battle's navigation mesh: its shape, its area and whether it counts now.
#pragma once

#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/scene/Component.h"
#include "math/XVector3.h"

namespace Zorlo {

class NavMeshSource final : public Engine::Component {
public:
    Engine::NavMeshBuildSourceShape Shape = Engine::NavMeshBuildSourceShape::Box;
    /// Area 1 is not walked on; see NavMeshBuildSource.h.
    int32_t Area = Engine::kNavAreaNotWalkable;
    bool IsEnable = true;
    /// A moving source, such as a unit's, that the mesh is rebuilt around.
    bool DynamicIgnore = false;
    /// The box's extent or the sphere's diameter and height, in metres; a mesh source takes the mesh beside
    /// it instead.
    Engine::Vector3 Size{1};

    /// The build description: its shape prepared once, its placement as the object stands now.
    Engine::NavMeshBuildSource GetSource();
    /// Takes the transform that placements are read from.
    void CacheTransform();

private:
    Engine::NavMeshBuildSource m_source;
    Engine::Transform* m_thisTransform = nullptr;
    bool m_isInit = false;
};

/// Corners of the mesh in metres become integer centimetres on the ground: x and z rounded half to even,
/// the height dropped.
XVector3 RoundToInt100(Engine::Vector3 corner, bool dropHeight);

}  // namespace Zorlo
