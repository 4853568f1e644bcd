/// The default emoji renderer: each text draws its emoji with one sprite graphic per atlas, placed under the
/// text so that it moves with it.
#pragma once

#include "ui/emoji/EmojiRenderBase.h"

namespace Zorlo::EmojiUI {

class UnitRender final : public EmojiRenderBase {
public:
    static constexpr std::string_view kPoolName = "UnitRenderPool";
    static constexpr int32_t kPremadeSprites = 10;

    using EmojiRenderBase::EmojiRenderBase;

    EmojiRenderType renderType() const override { return EmojiRenderType::RenderUnit; }
    std::vector<Handle<SpriteGraphic>> GetAllRenders() const override;
    void Clear() override;
    void Release(SpriteGraphic& graphic) override;
    void LateUpdate() override;
    void Dispose() override;

    /// The text's graphics, one per atlas it has shown.
    const std::vector<Handle<SpriteGraphic>>& GraphicsOf(const InlineText& text) const;

private:
    static Handle<Engine::SceneObject>& PoolObj();

    void Rebuild();
    void Animate();
    /// Puts the quads of every emoji of the text shown into its graphics, and empties the others.
    void RebuildText(InlineText& text);
    Handle<SpriteGraphic> GraphicFor(InlineText& text, SpriteAsset& atlas);

    std::map<Engine::ObjectId, std::vector<Handle<SpriteGraphic>>> textGraphics;
};

}  // namespace Zorlo::EmojiUI
