/*
 * Interpolates legs in integers from their two ends, so rounding does not build up from step to
 * step.
 */
#include "pathfinding/navmesh/NavMeshPool.h"

namespace Zorlo {

void NavMeshRoute::Init(const XVector3& from, const XVector3& to) {
    From = from;
    To = to;
    SqrMagnitude = static_cast<float>((to - from).sqrMagnitude());
}

void NavMeshPathPart::Init(const XVector3& start, const XVector3& end, int32_t step) {
    Start = start;
    End = end;
    Fragment = step > 0 ? XVector3::Distance(start, end) / step : 0;
    Index = 1;
}

// Leaves Index to the caller. With Fragment 2 and x from 0 to 250, Index 1 gives 125 and Index 2
// gives 250.
XVector3 NavMeshPathPart::Peek() const {
    if (Fragment <= 0)
        return End;
    const auto along = [this](int32_t from, int32_t to) {
        return from + static_cast<int32_t>(int64_t{to - from} * Index / Fragment);
    };
    return {along(Start.x, End.x), along(Start.y, End.y), along(Start.z, End.z)};
}

NavMeshPools& NavMeshPools::Shared() {
    static NavMeshPools pools;
    return pools;
}

// Frees idle objects only; those handed out stay with their holders.
void NavMeshPools::ClearAll() {
    anchors.ClearPool();
    routes.ClearPool();
    pathParts.ClearPool();
}

}  // namespace Zorlo
