/*
 * Merges the emoji of the registered texts into one mesh for each pair of canvas and atlas, and
 * shows each mesh through one graphic. LateUpdate drives it: WatchMoves queues texts that moved, a
 * queue with entries leads to RebuildAll, and the animation step may lead to a second rebuild.
 * RebuildAll starts from empty meshes and goes through the texts again, so a text that was removed
 * or destroyed leaves no quads behind.
 */
#include "ui/emoji/EmojiRenderGroup.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/SpriteAsset.h"
#include "ui/emoji/SpriteGraphic.h"

namespace Zorlo::EmojiUI {

namespace {

ListenerData PlacementOf(const Engine::Transform& transform) {
    return {transform.Position(), transform.Rotation(), transform.LocalScale()};
}

}  // namespace

Handle<Engine::SceneObject>& EmojiRenderGroup::PoolObj() {
    // One pool serves the group renderers of every manager, and TakeGraphic fills the handle on
    // first use.
    static Handle<Engine::SceneObject> pool;
    return pool;
}

std::vector<Handle<SpriteGraphic>> EmojiRenderGroup::GetAllRenders() const {
    std::vector<Handle<SpriteGraphic>> all;
    for (const CanvasGraphicGroup& group : GraphicTasks)
        all.push_back(group.graphic);
    return all;
}

void EmojiRenderGroup::Clear() {
    DetachAll();
    allatlas.clear();
    alltexts.clear();
    rebuildqueue.clear();
    GraphicTasks.clear();
    listeners.clear();
    renderData.clear();
}

void EmojiRenderGroup::Release(SpriteGraphic& graphic) {
    Forget(graphic);
    std::erase_if(GraphicTasks, [&](const CanvasGraphicGroup& group) { return group.graphic == graphic; });
}

void EmojiRenderGroup::Dispose() {
    Clear();
    ForgetTime();
}

void EmojiRenderGroup::LateUpdate() {
    // This comes before the queue is tested, so a move seen now is drawn in the same update.
    WatchMoves();
    if (!rebuildqueue.empty()) {
        // The queue serves only as a signal here: whichever text is in it, RebuildAll covers them
        // all.
        rebuildqueue.clear();
        RebuildAll();
    }
    const int32_t frame = AnimationFrame();
    if (frame <= 0)
        return;
    bool changed = false;
    // AdvanceFrames stands left of the "or" on purpose: with changed first, the texts after the
    // first changed one would be skipped and keep their old frame.
    for (const Handle<InlineText>& text : alltexts)
        changed = (text && AdvanceFrames(*text, frame)) || changed;
    // All quads of a group are merged again, so the still emoji beside a moving one stay.
    if (changed)
        RebuildAll();
}

void EmojiRenderGroup::WatchMoves() {
    for (const Handle<InlineText>& text : alltexts) {
        if (!text || text->PopEmojiData().empty())
            continue;
        const ListenerData now = PlacementOf(text->GetTransform());
        // The first sighting only records the placement. A later difference replaces it, so one
        // move queues the text once and not in each following update.
        const auto [seen, isNew] = listeners.try_emplace(text.Id(), now);
        if (isNew || seen->second == now)
            continue;
        seen->second = now;
        if (ShowsStaticEmoji(*text) && std::ranges::find(rebuildqueue, text) == rebuildqueue.end())
            rebuildqueue.push_back(text);
    }
}

void EmojiRenderGroup::RebuildAll() {
    std::erase_if(GraphicTasks, [](const CanvasGraphicGroup& group) { return !group.graphic; });
    for (CanvasGraphicGroup& group : GraphicTasks) {
        group.isDirty = false;
        const Handle<SpriteAsset> atlas = group.mesh.atlas;
        group.mesh.Clear();
        group.mesh.atlas = atlas;
    }
    for (const Handle<InlineText>& text : alltexts) {
        // With no atlas prepared, the text is passed over here, as AtlasFor would otherwise log an
        // error for each of its emoji.
        if (!text || allatlas.empty())
            continue;
        for (const std::shared_ptr<IFillData>& fill : text->PopEmojiData()) {
            if (fill->ignore())
                continue;
            SpriteAsset* atlas = AtlasFor(fill->ID());
            if (!atlas)
                continue;
            // Two texts on one canvas that use atlas 1 share a group, and three emoji between them
            // give it 12 vertices. GroupFor may grow the vector and move its elements, so the
            // reference is good only until the next call.
            CanvasGraphicGroup& group = GroupFor(Engine::Canvas::Of(text->GetTransform()), fill->ID());
            group.mesh.atlas = *atlas;
            group.isDirty = true;
            AppendQuad(group.mesh, *fill, text->GetTransform(), group.graphic->GetTransform());
        }
    }
    // Groups that received no quad are hidden but kept, so their graphic is used again when such
    // an emoji returns.
    for (CanvasGraphicGroup& group : GraphicTasks) {
        if (group.isDirty)
            Show(*group.graphic, group.mesh);
        else
            Hide(*group.graphic);
    }
}

CanvasGraphicGroup& EmojiRenderGroup::GroupFor(Handle<Engine::Canvas> canvas, int32_t atlasId) {
    for (CanvasGraphicGroup& group : GraphicTasks) {
        if (group.canvas == canvas && group.AtlasID == atlasId)
            return group;
    }
    CanvasGraphicGroup& group = GraphicTasks.emplace_back();
    group.canvas = canvas;
    group.AtlasID = atlasId;
    group.graphic = TakeGraphic(PoolObj(), kPoolName, kPremadeSprites, manager.GetTransform());
    return group;
}

}  // namespace Zorlo::EmojiUI
