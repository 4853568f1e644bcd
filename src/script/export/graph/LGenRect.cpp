#include "script/export/graph/LGenRect.h"

#include <algorithm>

namespace Zorlo {

void LGenRect::Merge(const LGenRect& other) {
    // The far edges are taken before the corner moves, or the width would be measured from the new corner.
    const float farRight = std::max(right(), other.right());
    const float farBottom = std::max(bottom(), other.bottom());
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    width = farRight - minX;
    height = farBottom - minY;
}

}  // namespace Zorlo
