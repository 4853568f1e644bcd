#include <cmath>

#include "engine/graphics/Renderers.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::MapUtil {

namespace {

/// Half the view window in world units, and how much less a plain line may use.
constexpr float kViewHalfWidth = OffsetX * TileWidth;
constexpr float kViewHalfHeight = OffsetY * HalfTileHeight;
constexpr float kLineMargin = 2.5f;

struct Box {
    float minX;
    float maxX;
    float minZ;
    float maxZ;

    static Box Around(XVector2 cameraCenter, float margin) {
        const Vector3 c = TileToWorldPosRef(cameraCenter);
        return {c.x - kViewHalfWidth + margin, c.x + kViewHalfWidth - margin, c.z - kViewHalfHeight + margin,
                c.z + kViewHalfHeight - margin};
    }
};

/// Liang and Barsky's clipping in x and z: the parts of from -> to inside the box, as fractions of the way.
bool Clip(const Box& box, const Vector3& from, const Vector3& to, Vector3& rp0, Vector3& rp1) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    float enter = 0;
    float leave = 1;
    // Keeps the part where p * t <= q.
    const auto keep = [&](float p, float q) {
        if (p == 0)
            return q >= 0;
        const float t = q / p;
        if (p < 0) {
            if (t > leave)
                return false;
            enter = std::max(enter, t);
        } else {
            if (t < enter)
                return false;
            leave = std::min(leave, t);
        }
        return true;
    };
    if (!keep(-dx, from.x - box.minX) || !keep(dx, box.maxX - from.x) || !keep(-dz, from.z - box.minZ) ||
        !keep(dz, box.maxZ - from.z))
        return false;
    // An end inside the box stays exactly where it was.
    rp0 = enter == 0 ? Vector3(from.x, 0, from.z) : Vector3(from.x + enter * dx, 0, from.z + enter * dz);
    rp1 = leave == 1 ? Vector3(to.x, 0, to.z) : Vector3(from.x + leave * dx, 0, from.z + leave * dz);
    return true;
}

}  // namespace

bool OptimizeLine(XVector2 cameraCenter, const Vector3& from, const Vector3& to, Vector3& rp0, Vector3& rp1) {
    return Clip(Box::Around(cameraCenter, kLineMargin), from, to, rp0, rp1);
}

bool OptimizeMarchLine(XVector2 cameraCenter, const Vector3& from, const Vector3& to, float rate,
                       Vector3& rp0, Vector3& rp1, float& rRate) {
    Vector3 start;
    Vector3 end;
    if (!Clip(Box::Around(cameraCenter, 0), from, to, start, end))
        return false;
    rp0 = start;
    rp1 = end;
    const float reached = rate > 1 ? 1 : (rate > 0 ? rate : 0);
    const float curX = from.x + (to.x - from.x) * reached;
    const float curZ = from.z + (to.z - from.z) * reached;
    const float vx = curX - start.x;
    const float vz = curZ - start.z;
    const float dx = end.x - start.x;
    const float dz = end.z - start.z;
    const float visible = std::sqrt(dx * dx + dz * dz);
    if (vx * dx + vz * dz < 0)
        rRate = -1;
    else
        // A piece without length, a touched corner or a line from a cell to itself, shows the whole rate.
        rRate = visible > 0 ? std::sqrt(vx * vx + vz * vz) / visible : reached;
    return true;
}

void SyncHeight(Engine::Renderer& renderer, Config::ECMapElementOrder order) {
    renderer.sortingOrder = static_cast<int32_t>(order);
}

}  // namespace Zorlo::MapUtil
