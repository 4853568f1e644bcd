/*
 * Decides whether two batches can go out in one draw call, and empties a frame's lists for
 * refilling.
 */
#include "engine/graphics/DrawList.h"

namespace Zorlo::Engine {

bool DrawBatch::SharesStateWith(const DrawBatch& other) const {
    // Clip corners are compared only when clipping is on, so leftover corners keep no unclipped
    // batches apart.
    return meshDraw < 0 && other.meshDraw < 0 && textureId == other.textureId && material == other.material &&
           blend == other.blend && primitive == other.primitive && depthTest == other.depthTest &&
           depthWrite == other.depthWrite && repeat == other.repeat && tint == other.tint &&
           cutTop == other.cutTop && grey == other.grey && clips == other.clips &&
           (!clips || (clipLow == other.clipLow && clipHigh == other.clipHigh));
}

void DrawList::Clear() {
    passes.clear();
    batches.clear();
    vertices.clear();
    indices.clear();
    meshDraws.clear();
    time = 0;
}

}  // namespace Zorlo::Engine
