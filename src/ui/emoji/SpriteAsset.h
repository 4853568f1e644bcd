/// An emoji atlas: one texture and the groups of sprites cut from it. A group is one emoji, found by its tag;
/// a group of one frame is still, one of several frames is played in turn.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {
struct Texture;
}

namespace Zorlo::EmojiUI {

using Engine::Vector2;

struct SpriteInfo {
    void VisitFields(Engine::FieldVisitor& visit);

    Handle<Engine::Sprite> sprite;
    std::string tag;
    /// The frame's corners in the texture, in the order of a quad's corners: top left, top right, bottom
    /// right, bottom left.
    std::vector<Vector2> uv;
};

struct SpriteInfoGroup {
    void VisitFields(Engine::FieldVisitor& visit);

    std::string tag;
    float width = 1;
    float size = 24;
    float x = 0;
    float y = 0;
    /// The frames, in the order they are played.
    std::vector<SpriteInfo> spritegroups;
};

struct SpriteAsset final : Engine::Asset {
    void VisitFields(Engine::FieldVisitor& visit) override;
    /// Every frame needs four texture corners.
    void CheckFields() const override;

    std::string AssetName;
    int32_t ID = 0;
    Handle<Engine::Texture> texSource;
    std::vector<SpriteInfoGroup> listSpriteGroup;
};

}  // namespace Zorlo::EmojiUI
