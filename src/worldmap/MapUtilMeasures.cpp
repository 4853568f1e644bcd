/*
 * Measures the straight distance between two cells of a staggered grid and turns it into marching
 * seconds; the overloads that take indexes convert them to cells first.
 */
#include <cmath>

#include "config/CfgSysParamsExtend.h"
#include "math/SaturatingCast.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::MapUtil {

float CalcDistance(XVector2 start, XVector2 end) {
    // Along the two diagonal axes, u toward BottomRight and v toward TopRight.
    const int32_t dy = end.y - start.y;
    const int32_t dx = end.x - start.x;
    const int32_t half = dy / 2;
    int32_t u = dx + half;
    int32_t v = dx - half;
    // Halving drops half a row when the rows differ by an odd number, and the parity of the
    // starting row tells which axis gets it back: (0,0) to (0,3) has half 1, so u becomes 2, v
    // stays -1 and the distance is the root of 5.
    if (dy % 2 != 0) {
        const bool fromOddRow = start.y % 2 != 0;
        if (end.y > start.y) {
            if (fromOddRow)
                --v;
            else
                ++u;
        } else {
            if (fromOddRow)
                --u;
            else
                ++v;
        }
    }
    return std::sqrt(static_cast<float>(u * u + v * v));
}

float CalcDistance(int32_t start, int32_t end) { return CalcDistance(IndexToTile(start), IndexToTile(end)); }

int32_t CalcMarchTime(XVector2 start, XVector2 end, float speed) {
    const auto factor = static_cast<float>(Config::CfgSysParamsExtend::BaseMapMoveFactor().valueint());
    const float seconds = CalcDistance(start, end) * factor / speed;
    return SaturatingCast<int32_t>(std::ceil(seconds));
}

int32_t CalcMarchTime(int32_t p1, int32_t p2, float speed) {
    return CalcMarchTime(IndexToTile(p1), IndexToTile(p2), speed);
}

}  // namespace Zorlo::MapUtil
