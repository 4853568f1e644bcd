/// What draws the emoji of the rich texts: it keeps the atlases in use and the texts that show emoji,
/// rebuilds the sprite quads of the texts queued to it once a frame after the updates, plays the emoji that
/// have several frames, and fills the sprite graphics' meshes.
#pragma once

#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Handle.h"
#include "engine/ui/Image.h"

namespace Zorlo::Engine {
struct Texture;
}

namespace Zorlo::EmojiUI {

class InlineText;
class SpriteGraphic;
struct SpriteAsset;

/// Which renderer a manager makes: one graphic for all texts of a canvas and atlas, one for each text and
/// atlas, or both (which is not supported).
ZORLO_ENUM(EmojiRenderType, RenderGroup, RenderUnit, RenderBoth);

class IEmojiRender {
public:
    virtual ~IEmojiRender() = default;

    virtual EmojiRenderType renderType() const = 0;
    /// Frames a second of the animated emoji.
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual std::vector<Handle<SpriteGraphic>> GetAllRenders() const = 0;
    virtual std::vector<Handle<SpriteAsset>> GetAllRenderAtlas() const = 0;
    /// The texts registered, which a renderer that takes over from this one registers in turn.
    virtual std::vector<Handle<InlineText>> GetAllTexts() const = 0;
    /// The texture of the atlas of the graphic's mesh, or null.
    virtual const Engine::Texture* getRenderTexture(const SpriteGraphic& graphic) const = 0;
    virtual bool isRendingAtlas(const SpriteAsset* asset) const = 0;
    virtual void PrepareAtlas(Handle<SpriteAsset> asset) = 0;
    /// True when the text was not queued yet.
    virtual bool TryRendering(Handle<InlineText> text) = 0;
    virtual void DisRendering(Handle<InlineText> text) = 0;
    virtual void Clear() = 0;
    /// The graphic is going away.
    virtual void Release(SpriteGraphic& graphic) = 0;
    virtual void FillMesh(SpriteGraphic& graphic, std::vector<Engine::UiVertex>& quads) = 0;
    virtual void LateUpdate() = 0;
    virtual void DrawGizmos(SpriteGraphic& graphic) = 0;
    virtual void Dispose() = 0;
};

}  // namespace Zorlo::EmojiUI
