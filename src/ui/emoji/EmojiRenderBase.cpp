/*
 * Keeps the mesh of each sprite graphic and decides when that graphic has to be drawn again. Texts
 * enter through TryRendering, which queues them; a derived renderer then collects their emoji with
 * AppendQuad and passes the finished mesh to Show, or calls Hide when nothing is left. Show
 * attaches the graphic to this renderer, and FillMesh reads the stored mesh back by the graphic's
 * id. The list of attached graphics is kept apart from the meshes, so DetachAll can still reach a
 * graphic that the derived renderer has dropped.
 */
#include "ui/emoji/EmojiRenderBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Time.h"
#include "framework/core/log/XLog.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/SpriteAsset.h"
#include "ui/emoji/SpriteGraphic.h"

namespace Zorlo::EmojiUI {

namespace {

const SpriteInfoGroup* GroupOf(const InlineManager& manager, const IFillData& fill) {
    return manager.FindSpriteGroup(fill.Tag()).first;
}

}  // namespace

EmojiRenderBase::~EmojiRenderBase() { DetachAll(); }

void EmojiRenderBase::DetachAll() {
    // The list is emptied before the loop, which then runs over its own copy, so a call to Forget
    // made meanwhile cannot disturb it. A graphic that has since been given to another renderer,
    // or to none, is left as it is.
    for (const Handle<SpriteGraphic>& graphic : std::exchange(m_attached, {})) {
        // A graphic that tests false has already been released.
        if (graphic && graphic->Render() == this) {
            graphic->Draw(nullptr);
            graphic->SetDirtyMask();
        }
    }
}

void EmojiRenderBase::Forget(SpriteGraphic& graphic) {
    renderData.erase(graphic.Id());
    std::erase(m_attached, Handle<SpriteGraphic>(graphic));
}

bool EmojiRenderBase::isRendingAtlas(const SpriteAsset* asset) const {
    return asset && std::ranges::any_of(allatlas, [&](const auto& atlas) { return atlas.Get() == asset; });
}

void EmojiRenderBase::PrepareAtlas(Handle<SpriteAsset> asset) {
    if (asset && !isRendingAtlas(asset.Get()))
        allatlas.push_back(asset);
}

bool EmojiRenderBase::TryRendering(Handle<InlineText> text) {
    if (std::ranges::find(alltexts, text) == alltexts.end())
        alltexts.push_back(text);
    // The text is registered above even when it is already queued, so false means only that no
    // second rebuild was asked for.
    if (std::ranges::find(rebuildqueue, text) != rebuildqueue.end())
        return false;
    rebuildqueue.push_back(text);
    return true;
}

void EmojiRenderBase::DisRendering(Handle<InlineText> text) {
    std::erase(alltexts, text);
    // Once more, so that its sprites are cleared.
    if (std::ranges::find(rebuildqueue, text) == rebuildqueue.end())
        rebuildqueue.push_back(text);
}

const Engine::Texture* EmojiRenderBase::getRenderTexture(const SpriteGraphic& graphic) const {
    const auto found = renderData.find(graphic.Id());
    return found == renderData.end() ? nullptr : found->second.getTexture();
}

void EmojiRenderBase::FillMesh(SpriteGraphic& graphic, std::vector<Engine::UiVertex>& quads) {
    const auto found = renderData.find(graphic.Id());
    if (found == renderData.end() || !found->second.getTexture())
        return;
    const UnitMeshInfo& mesh = found->second;
    if (mesh.VertCnt() != mesh.UVCnt()) {
        XLog::LogError("data error");
        return;
    }
    // Only whole quads are passed on: with 10 vertices the loop takes 0 to 3 and 4 to 7 and leaves
    // out the last two. Adding 3 to i, instead of subtracting it from the count, keeps an empty
    // mesh from wrapping around below zero.
    for (size_t i = 0; i + 3 < mesh.VertCnt(); i += 4) {
        for (size_t corner = i; corner < i + 4; ++corner)
            quads.push_back({Engine::Vector2(mesh.GetVert(corner)), mesh.GetUV(corner), graphic.color});
    }
}

SpriteAsset* EmojiRenderBase::AtlasFor(int32_t atlasId) const {
    for (const Handle<SpriteAsset>& atlas : allatlas) {
        if (atlas && atlas->ID == atlasId) {
            if (atlas->texSource)
                return atlas.Get();
            // The first atlas with the id decides: without a texture it ends the search and is
            // logged just like an atlas that was not found.
            break;
        }
    }
    XLog::LogError(fmt::format("missing {0} atlas", atlasId));
    return nullptr;
}

int32_t EmojiRenderBase::AnimationFrame() {
    const double now = Engine::Time::Seconds();
    // The first call only starts the clock. After that the elapsed seconds are multiplied by the
    // speed and rounded to the nearest frame: at speed 5, 0.25 seconds give 1.25 and so frame 1,
    // and 0.75 seconds give 3.75 and so frame 4.
    if (!_time) {
        _time = now;
        return 0;
    }
    return static_cast<int32_t>(std::lround((now - *_time) * static_cast<double>(m_speed)));
}

bool EmojiRenderBase::AdvanceFrames(const InlineText& text, int32_t frame) const {
    bool changed = false;
    for (const std::shared_ptr<IFillData>& fill : text.PopEmojiData()) {
        if (fill->ignore())
            continue;
        const SpriteInfoGroup* group = GroupOf(manager, *fill);
        if (!group || group->spritegroups.size() <= 1)
            continue;
        // The frame number keeps growing and is wrapped here by the length of each group, so frame
        // 7 of a group of three shows index 1. It must not be negative, since the cast would turn
        // it into a huge index before the wrap.
        const SpriteInfo& shown =
            group->spritegroups[static_cast<size_t>(frame) % group->spritegroups.size()];
        QuadUvs uvs{};
        for (size_t i = 0; i < uvs.size() && i < shown.uv.size(); ++i)
            uvs[i] = shown.uv[i];
        // Reporting only real changes spares the caller a rebuild in the many updates that fall
        // within one animation frame.
        if (uvs != fill->uv()) {
            fill->SetUv(uvs);
            changed = true;
        }
    }
    return changed;
}

bool EmojiRenderBase::ShowsStaticEmoji(const InlineText& text) const {
    return std::ranges::any_of(text.PopEmojiData(), [&](const std::shared_ptr<IFillData>& fill) {
        const SpriteInfoGroup* group = GroupOf(manager, *fill);
        return group && group->spritegroups.size() == 1;
    });
}

void EmojiRenderBase::AppendQuad(UnitMeshInfo& mesh, const IFillData& fill, const Engine::Transform& from,
                                 const Engine::Transform& to) {
    // Taken before the mesh grows: with 8 vertices already there, the new corners go to 8 to 11.
    // Each corner passes through world space, because the text and the graphic may have different
    // parents, scales or rotations.
    const size_t first = mesh.VertCnt();
    mesh.SetVertLen(first + 4);
    mesh.SetUVLen(first + 4);
    for (size_t i = 0; i < 4; ++i) {
        mesh.SetVert(first + i, to.InverseTransformPoint(from.TransformPoint(fill.pos()[i])));
        mesh.SetUV(first + i, fill.uv()[i]);
    }
}

void EmojiRenderBase::Show(SpriteGraphic& graphic, const UnitMeshInfo& mesh) {
    UnitMeshInfo& held = renderData[graphic.Id()];
    const bool drawsEnough = mesh.VertCnt() >= 4 && mesh.UVCnt() >= 4;
    IEmojiRender* render = drawsEnough ? this : nullptr;
    // An equal mesh is not enough to skip the work. A graphic that was detached, or attached
    // elsewhere, must be given its renderer again even when its quads are unchanged.
    if (held.Equals(mesh) && graphic.Render() == render)
        return;
    held.Copy(mesh);
    graphic.Draw(render);
    graphic.SetDirtyMask();
    if (render && std::ranges::find(m_attached, Handle<SpriteGraphic>(graphic)) == m_attached.end())
        m_attached.emplace_back(graphic);
}

void EmojiRenderBase::Hide(SpriteGraphic& graphic) {
    UnitMeshInfo& held = renderData[graphic.Id()];
    // A graphic already hidden is not marked dirty again, so an empty one can be passed here at
    // each rebuild at little cost.
    if (!graphic.Render() && held.VertCnt() == 0)
        return;
    // Clear is called on the whole mesh entry, so the atlas is set aside first and put back
    // afterwards.
    const Handle<SpriteAsset> atlas = held.atlas;
    held.Clear();
    held.atlas = atlas;
    graphic.Draw(nullptr);
    graphic.SetDirtyMask();
}

Handle<SpriteGraphic> EmojiRenderBase::TakeGraphic(Handle<Engine::SceneObject>& pool,
                                                   std::string_view poolName, int32_t premade,
                                                   Engine::Transform& parent) {
    using Engine::SceneObject;
    bool isFirst = false;
    // With premade at 4, the first call puts three spare objects under the new pool and makes a
    // fourth below for its caller. Later calls take the first spare, which leaves the pool by its
    // change of parent, and make a new object once no spare is left. A pool that has been
    // destroyed tests false and is built anew.
    if (!pool) {
        SceneObject& made = SceneObject::Create(std::string(poolName));
        made.SetActive(false);
        // One of the first batch is handed out at once; the rest wait under the pool.
        for (int32_t i = 1; i < premade; ++i)
            SceneObject::CreateWith<Engine::RectTransform>("pre_Sprite")
                .GetTransform()
                .SetParent(made.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        pool = made;
        isFirst = true;
    }
    SceneObject* object = nullptr;
    if (!isFirst && pool->GetTransform().ChildCount() > 0)
        object = &pool->GetTransform().Child(0).Owner();
    else
        object = &SceneObject::CreateWith<Engine::RectTransform>("pre_Sprite");
    Engine::Transform& transform = object->GetTransform();
    transform.SetParent(parent, Engine::Transform::Keep::LocalPlacement);
    transform.SetLocalPosition(Engine::Vector3(0));
    transform.SetLocalScale(Engine::Vector3(1));
    Handle<SpriteGraphic> graphic = object->GetComponent<SpriteGraphic>();
    // Spares are made without a SpriteGraphic, so this set-up runs when an object is first taken.
    // It also switches off raycastTarget, so that the sprite does not catch clicks meant for the
    // text under it.
    if (!graphic) {
        transform.SetLocalRotation(Engine::kNoRotation);
        object->SetLayer(parent.Owner().Layer());
        object->SetTag(parent.Owner().Tag());
        SpriteGraphic& added = object->AddComponent<SpriteGraphic>();
        added.raycastTarget = false;
        graphic = added;
    }
    return graphic;
}

}  // namespace Zorlo::EmojiUI
