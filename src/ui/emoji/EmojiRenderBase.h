/// What both emoji renderers share: the atlases and texts they keep, the rebuild queue, the animation clock,
/// the pools of sprite graphic objects, and the quads of a text's emoji.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "ui/emoji/IEmojiRender.h"
#include "ui/emoji/UnitMeshInfo.h"

namespace Zorlo::EmojiUI {

class IFillData;
class InlineManager;

class EmojiRenderBase : public IEmojiRender {
public:
    explicit EmojiRenderBase(InlineManager& manager) : manager(manager) {}
    /// Lets go of every graphic still attached, whatever goes first: the manager, the canvas or the texts.
    ~EmojiRenderBase() override;

    float Speed() const override { return m_speed; }
    void SetSpeed(float speed) override { m_speed = speed; }
    std::vector<Handle<SpriteAsset>> GetAllRenderAtlas() const override { return allatlas; }
    std::vector<Handle<InlineText>> GetAllTexts() const override { return alltexts; }
    bool isRendingAtlas(const SpriteAsset* asset) const override;
    void PrepareAtlas(Handle<SpriteAsset> asset) override;
    bool TryRendering(Handle<InlineText> text) override;
    void DisRendering(Handle<InlineText> text) override;
    const Engine::Texture* getRenderTexture(const SpriteGraphic& graphic) const override;
    void FillMesh(SpriteGraphic& graphic, std::vector<Engine::UiVertex>& quads) override;
    void DrawGizmos(SpriteGraphic& /*graphic*/) override {}

protected:
    /// The prepared atlas of that id, or null with "missing <id> atlas" logged when it has none or it has no
    /// texture.
    SpriteAsset* AtlasFor(int32_t atlasId) const;
    /// The animation frame due now: 0 until the clock has started and moved on.
    int32_t AnimationFrame();
    /// Gives each animated emoji of the text the frame's texture corners; true when one changed.
    bool AdvanceFrames(const InlineText& text, int32_t frame) const;
    /// Whether the text shows an emoji of a single frame.
    bool ShowsStaticEmoji(const InlineText& text) const;
    /// Appends the emoji's quad to the mesh, moved from the text's space into the graphic's.
    static void AppendQuad(UnitMeshInfo& mesh, const IFillData& fill, const Engine::Transform& from,
                           const Engine::Transform& to);
    /// Gives the graphic the mesh, when it differs from the one it draws, and draws it again.
    void Show(SpriteGraphic& graphic, const UnitMeshInfo& mesh);
    /// The graphic draws nothing from the next frame on; it keeps its atlas, so that it is found again.
    void Hide(SpriteGraphic& graphic);
    /// A sprite graphic from the pool object of that name, placed under `parent`.
    static Handle<SpriteGraphic> TakeGraphic(Handle<Engine::SceneObject>& pool, std::string_view poolName,
                                             int32_t premade, Engine::Transform& parent);
    void ForgetTime() { _time.reset(); }
    /// Every graphic attached to this renderer is detached and draws nothing from the next frame on, so
    /// that none keeps drawing from tables that were emptied, or calls a renderer that is gone.
    void DetachAll();
    /// The graphic is going away: it is no longer detached later.
    void Forget(SpriteGraphic& graphic);

    InlineManager& manager;
    std::vector<Handle<SpriteAsset>> allatlas;
    std::vector<Handle<InlineText>> alltexts;
    std::vector<Handle<InlineText>> rebuildqueue;
    /// The mesh that each graphic draws, by graphic.
    std::map<Engine::ObjectId, UnitMeshInfo> renderData;

private:
    float m_speed = 5;
    std::optional<double> _time;
    /// Every graphic that Show attached, including those its lists no longer hold (a text component
    /// destroyed without its object leaves its graphics behind).
    std::vector<Handle<SpriteGraphic>> m_attached;
};

}  // namespace Zorlo::EmojiUI
