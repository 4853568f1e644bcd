/// The one kind of fill data: an emoji of an atlas, of a size in interface units. The vertex index, the
/// tag's place and the placeholder count are kept apart, so that no text is too long for them.
#pragma once

#include "ui/emoji/IFillData.h"

namespace Zorlo::EmojiUI {

class SpriteTagInfo final : public IFillData {
public:
    SpriteTagInfo(int32_t id, std::string tag, Vector2 size, const QuadUvs& uvs, int32_t positionIdx,
                  int32_t tagIndex, int32_t fillCnt);

    const std::string& Tag() const override { return m_tag; }
    int32_t ID() const override { return m_id; }
    const QuadPositions& pos() const override { return m_pos; }
    void SetPos(const QuadPositions& positions) override { m_pos = positions; }
    const QuadUvs& uv() const override { return m_uv; }
    void SetUv(const QuadUvs& uvs) override { m_uv = uvs; }
    bool ignore() const override { return m_ignore; }
    void SetIgnore(bool ignore) override { m_ignore = ignore; }
    int32_t Fill(Vector3 start, Vector3 end) override;
    int32_t GetFillCnt() const override { return m_fillCnt; }
    int32_t GetPositionIdx() const override { return m_positionIdx; }
    int32_t GetTagIndex() const override { return m_tagIndex; }

    Vector2 Size() const { return m_size; }

private:
    int32_t m_id;
    std::string m_tag;
    Vector2 m_size;
    QuadPositions m_pos{};
    QuadUvs m_uv;
    bool m_ignore = false;
    int32_t m_positionIdx;
    int32_t m_tagIndex;
    int32_t m_fillCnt;
};

}  // namespace Zorlo::EmojiUI
