/*
 * Holds one emoji's data and centres its quad on the middle of the span it is given.
 */
#include "ui/emoji/SpriteTagInfo.h"

namespace Zorlo::EmojiUI {

SpriteTagInfo::SpriteTagInfo(int32_t id, std::string tag, Vector2 size, const QuadUvs& uvs,
                             int32_t positionIdx, int32_t tagIndex, int32_t fillCnt)
    : m_id(id),
      m_tag(std::move(tag)),
      m_size(size),
      m_uv(uvs),
      m_positionIdx(positionIdx),
      m_tagIndex(tagIndex),
      m_fillCnt(fillCnt) {}

int32_t SpriteTagInfo::Fill(Vector3 start, Vector3 end) {
    // A negative index leaves the corners as they were.
    if (m_positionIdx < 0)
        return -1;
    // From (0, 0) to (10, 20) the centre is (5, 10); a size of 24 by 24 then spans x -7 to 17 and
    // y -2 to 22.
    const Vector3 centre = (start + end) * 0.5f;
    const float halfWidth = m_size.x / 2;
    const float halfHeight = m_size.y / 2;
    m_pos[0] = centre + Vector3(-halfWidth, halfHeight, 0);
    m_pos[1] = centre + Vector3(halfWidth, halfHeight, 0);
    m_pos[2] = centre + Vector3(halfWidth, -halfHeight, 0);
    m_pos[3] = centre + Vector3(-halfWidth, -halfHeight, 0);
    return -1;
}

}  // namespace Zorlo::EmojiUI
