/// What a rich text knows of one emoji in its laid-out text: which sprite, where its placeholder run ends,
/// and, once the mesh is built, the four corners and texture corners of the quad drawn over that run.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Transform.h"

namespace Zorlo::EmojiUI {

using Engine::Vector2;
using Engine::Vector3;

/// Corners in the order of the text's own quads: top left, top right, bottom right, bottom left.
using QuadPositions = std::array<Vector3, 4>;
using QuadUvs = std::array<Vector2, 4>;

class IFillData {
public:
    virtual ~IFillData() = default;

    virtual const std::string& Tag() const = 0;
    /// The atlas id.
    virtual int32_t ID() const = 0;
    virtual const QuadPositions& pos() const = 0;
    virtual void SetPos(const QuadPositions& positions) = 0;
    virtual const QuadUvs& uv() const = 0;
    virtual void SetUv(const QuadUvs& uvs) = 0;
    /// Left undrawn, because the quad leaves the text's rectangle.
    virtual bool ignore() const = 0;
    virtual void SetIgnore(bool ignore) = 0;
    /// Places the quad around the middle of the run from its first corner to its last; -1 always.
    virtual int32_t Fill(Vector3 start, Vector3 end) = 0;
    /// Placeholder characters of the run.
    virtual int32_t GetFillCnt() const = 0;
    /// The vertex index of the last placeholder's last corner.
    virtual int32_t GetPositionIdx() const = 0;
    /// The emoji's place among the tags of its text, from 0.
    virtual int32_t GetTagIndex() const = 0;
};

}  // namespace Zorlo::EmojiUI
