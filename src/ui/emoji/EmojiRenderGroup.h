/// The shared-canvas emoji renderer: the quads of all texts of one canvas and atlas are merged into a single
/// graphic under the manager. That graphic does not move with the texts, so a text that moves while it
/// shows a still emoji is rebuilt in the next frame.
#pragma once

#include "ui/emoji/EmojiRenderBase.h"

namespace Zorlo::Engine {
class Canvas;
}

namespace Zorlo::EmojiUI {

struct CanvasGraphicGroup {
    Handle<Engine::Canvas> canvas;
    int32_t AtlasID = 0;
    Handle<SpriteGraphic> graphic;
    UnitMeshInfo mesh;
    bool isDirty = false;
};

/// Where a text stood when last looked at.
struct ListenerData {
    Engine::Vector3 worldPosition{0};
    Engine::Quaternion worldRotation = Engine::kNoRotation;
    Engine::Vector3 localScale{1};

    bool operator==(const ListenerData&) const = default;
};

class EmojiRenderGroup final : public EmojiRenderBase {
public:
    static constexpr std::string_view kPoolName = "GroupRenderPool";
    static constexpr int32_t kPremadeSprites = 4;

    using EmojiRenderBase::EmojiRenderBase;

    EmojiRenderType renderType() const override { return EmojiRenderType::RenderGroup; }
    std::vector<Handle<SpriteGraphic>> GetAllRenders() const override;
    void Clear() override;
    void Release(SpriteGraphic& graphic) override;
    void LateUpdate() override;
    void Dispose() override;

    const std::vector<CanvasGraphicGroup>& Groups() const { return GraphicTasks; }

private:
    static Handle<Engine::SceneObject>& PoolObj();

    void WatchMoves();
    /// Merges the quads of every registered text into the groups, and empties the groups left without.
    void RebuildAll();
    CanvasGraphicGroup& GroupFor(Handle<Engine::Canvas> canvas, int32_t atlasId);

    std::vector<CanvasGraphicGroup> GraphicTasks;
    std::map<Engine::ObjectId, ListenerData> listeners;
};

}  // namespace Zorlo::EmojiUI
