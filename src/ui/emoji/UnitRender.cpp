/*
 * Merges the emoji quads of each text into one mesh per atlas texture and gives each mesh to a
 * sprite graphic. LateUpdate first drains the rebuild queue, then advances the animation, and both
 * paths lead to RebuildText, which builds a text's meshes anew. textGraphics lists graphics under
 * their text's id, while renderData, keyed by graphic id, tells which atlas a graphic draws.
 */
#include "ui/emoji/UnitRender.h"

#include <algorithm>

#include "engine/graphics/Texture.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/SpriteAsset.h"
#include "ui/emoji/SpriteGraphic.h"

namespace Zorlo::EmojiUI {

Handle<Engine::SceneObject>& UnitRender::PoolObj() {
    static Handle<Engine::SceneObject> pool;
    return pool;
}

std::vector<Handle<SpriteGraphic>> UnitRender::GetAllRenders() const {
    std::vector<Handle<SpriteGraphic>> all;
    for (const auto& [text, graphics] : textGraphics)
        all.insert(all.end(), graphics.begin(), graphics.end());
    return all;
}

// An unknown text gets a shared empty list, so asking adds no entry to the map.
const std::vector<Handle<SpriteGraphic>>& UnitRender::GraphicsOf(const InlineText& text) const {
    static const std::vector<Handle<SpriteGraphic>> kNone;
    const auto found = textGraphics.find(text.Id());
    return found == textGraphics.end() ? kNone : found->second;
}

void UnitRender::Clear() {
    DetachAll();
    allatlas.clear();
    alltexts.clear();
    rebuildqueue.clear();
    textGraphics.clear();
    renderData.clear();
}

void UnitRender::Release(SpriteGraphic& graphic) {
    Forget(graphic);
    for (auto& [text, graphics] : textGraphics)
        std::erase(graphics, Handle<SpriteGraphic>(graphic));
}

void UnitRender::Dispose() {
    Clear();
    ForgetTime();
}

void UnitRender::LateUpdate() {
    Rebuild();
    Animate();
}

void UnitRender::Rebuild() {
    // A text may register or leave while another is rebuilt.
    const std::vector<Handle<InlineText>> queue = std::exchange(rebuildqueue, {});
    // Texts queued during this loop land in the emptied member and wait for the next LateUpdate.
    for (const Handle<InlineText>& text : queue) {
        if (text)
            RebuildText(*text);
        else
            textGraphics.erase(text.Id());
    }
}

void UnitRender::Animate() {
    const int32_t frame = AnimationFrame();
    if (frame <= 0)
        return;
    // Loops over a copy, because a rebuild may change the list of registered texts.
    for (const Handle<InlineText>& text : std::vector<Handle<InlineText>>(alltexts)) {
        // Every quad of the text is merged again, not only the moving ones, so the still emoji stay.
        if (text && AdvanceFrames(*text, frame))
            RebuildText(*text);
    }
}

void UnitRender::RebuildText(InlineText& text) {
    std::vector<Handle<SpriteGraphic>>& graphics = textGraphics[text.Id()];
    // Dead handles must go first: the hiding loop below dereferences each one left in the list.
    std::erase_if(graphics, [](const Handle<SpriteGraphic>& graphic) { return !graphic; });
    std::vector<std::pair<Handle<SpriteGraphic>, UnitMeshInfo>> filled;
    // For an unregistered text, or with no atlas loaded, nothing is filled and the text's graphics
    // are all hidden.
    const bool isRegistered = std::ranges::find(alltexts, Handle<InlineText>(text)) != alltexts.end();
    if (isRegistered && !allatlas.empty()) {
        for (const std::shared_ptr<IFillData>& fill : text.PopEmojiData()) {
            if (fill->ignore())
                continue;
            SpriteAsset* atlas = AtlasFor(fill->ID());
            if (!atlas)
                continue;
            const Handle<SpriteGraphic> graphic = GraphicFor(text, *atlas);
            // Emoji from atlases A, B, A with different textures give two entries: A with two
            // quads (8 vertices) and B with one (4).
            auto slot =
                std::ranges::find(filled, graphic, &std::pair<Handle<SpriteGraphic>, UnitMeshInfo>::first);
            if (slot == filled.end()) {
                filled.emplace_back(graphic, UnitMeshInfo());
                // Growing the vector invalidates the iterator, so it is taken again from the end.
                slot = filled.end() - 1;
                slot->second.atlas = *atlas;
            }
            AppendQuad(slot->second, *fill, text.GetTransform(), graphic->GetTransform());
        }
    }
    for (const auto& [graphic, mesh] : filled)
        Show(*graphic, mesh);
    for (const Handle<SpriteGraphic>& graphic : textGraphics[text.Id()]) {
        if (std::ranges::find(filled, graphic, &std::pair<Handle<SpriteGraphic>, UnitMeshInfo>::first) ==
            filled.end())
            Hide(*graphic);
    }
}

Handle<SpriteGraphic> UnitRender::GraphicFor(InlineText& text, SpriteAsset& atlas) {
    std::vector<Handle<SpriteGraphic>>& graphics = textGraphics[text.Id()];
    for (const Handle<SpriteGraphic>& graphic : graphics) {
        const auto held = renderData.find(graphic.Id());
        // The match is by texture, so two atlases that share one also share a graphic.
        if (held != renderData.end() && held->second.getTexture() == atlas.texSource.Get())
            return graphic;
    }
    const Handle<SpriteGraphic> graphic =
        TakeGraphic(PoolObj(), kPoolName, kPremadeSprites, text.GetTransform());
    textGraphics[text.Id()].push_back(graphic);
    // Recorded now rather than when the mesh is shown, so the next emoji of this atlas in the same
    // pass finds this graphic.
    renderData[graphic.Id()].atlas = atlas;
    return graphic;
}

}  // namespace Zorlo::EmojiUI
