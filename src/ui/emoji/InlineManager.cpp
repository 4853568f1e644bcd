/*
 * Keeps the emoji atlases of one canvas, indexes their sprite groups by tag and passes the drawing
 * on to a renderer that it makes itself. Starting runs in a fixed order: the renderer, the named
 * atlases, the tag tables, and last the texts below, which are marked dirty once the tables are
 * filled. From then on texts join and leave the renderer through the manager, ask it how many
 * placeholders an emoji spans, and look up tags in its tables. Those tables point straight into
 * the shared atlases, so an atlas must stay loaded and its group list unchanged while they are in
 * use.
 */
#include "ui/emoji/InlineManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets/ABMgr.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/XLog.h"
#include "ui/emoji/EmojiParser.h"
#include "ui/emoji/EmojiRenderGroup.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/UnitRender.h"

namespace Zorlo::EmojiUI {

namespace {

/// "uisystem/Emoji/atlas/EmojiB.asset" → "EmojiB".
std::string_view FileStem(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot rfind gives npos and the whole name stays, so "EmojiB" comes back as it is;
    // "a.b.asset" loses only its last part and gives "a.b".
    return file.substr(0, file.rfind('.'));
}

}  // namespace

InlineManager::InlineManager() = default;

InlineManager::~InlineManager() = default;

// An interface asset's size out of bounds is logged, and the default stays.
void InlineManager::VisitFields(Engine::FieldVisitor& visit) {
    // The visitor works on a copy, so a size out of range never reaches the member. NaN fails the
    // comparisons of IsEmojiSize and is turned down as well.
    float size = m_emojiSize;
    visit("EmojiSize", size);
    if (IsEmojiSize(size))
        m_emojiSize = size;
    else
        XLog::LogError(fmt::format("InlineManager: an EmojiSize of {} is no size for an emoji; {} is kept",
                                   size, m_emojiSize));
    visit("AnimationSpeed", _animationspeed);
    visit("RenderType", _renderType);
}

void InlineManager::OnCreate() { Initialize(); }

void InlineManager::Initialize() {
    // Texts asking while the atlases load find the manager ready.
    m_hasInit = true;
    // The renderer comes before PreLoad, because PushRenderAtlas prepares an atlas only on a
    // renderer that exists.
    InitRender();
    PreLoad();
    // PushRenderAtlas reads tags too, but returns early for an atlas already rendering; this call
    // picks up what that leaves unread, and does nothing when all are read.
    AddNewTags();
    ForceRebuild();
}

void InlineManager::InitRender() {
    if (_render && _render->renderType() == _renderType)
        return;
    std::unique_ptr<IEmojiRender> render;
    switch (_renderType) {
        case EmojiRenderType::RenderUnit: render = std::make_unique<UnitRender>(*this); break;
        case EmojiRenderType::RenderGroup: render = std::make_unique<EmojiRenderGroup>(*this); break;
        case EmojiRenderType::RenderBoth:
        default:
            // _render is not touched on this path: a renderer already in use stays in place while
            // the manager turns itself off.
            XLog::LogError("not support yet");
            SetEnabled(false);
            return;
    }
    render->SetSpeed(_animationspeed);
    // Both lists come from the old renderer, and RegisteredTexts still reaches it through _render.
    // So the handover must finish before it is disposed and replaced.
    if (_render) {
        for (const Handle<SpriteAsset>& atlas : _render->GetAllRenderAtlas()) {
            if (atlas)
                render->PrepareAtlas(atlas);
        }
        for (const Handle<InlineText>& text : RegisteredTexts()) {
            if (text)
                render->TryRendering(text);
        }
        _render->Dispose();
    }
    _render = std::move(render);
}

std::vector<Handle<InlineText>> InlineManager::RegisteredTexts() const {
    return _render ? _render->GetAllTexts() : std::vector<Handle<InlineText>>();
}

void InlineManager::PreLoad() {
    for (const std::string& name : PreparedAtlas) {
        if (SpriteAsset* atlas = FindAtlas(FileStem(name)))
            PushRenderAtlas(*atlas);
    }
}

void InlineManager::AddNewTags() {
    // Shared atlases are only ever appended, so the ones past the count have not been read yet.
    for (; m_taggedAtlases < _sharedAtlases.size(); ++m_taggedAtlases) {
        const Handle<SpriteAsset>& atlas = _sharedAtlases[m_taggedAtlases];
        if (!atlas)
            continue;
        for (const SpriteInfoGroup& group : atlas->listSpriteGroup) {
            if (_alltags.contains(group.tag))
                XLog::LogError("already exist :" + group.tag + " ");
            // Both tables change together, so they agree on the group of a tag. The pointers lead
            // to elements of listSpriteGroup, which must not grow or be reordered afterwards.
            _alltags[group.tag] = &group;
            _spritemap[group.tag] = {atlas.Get(), &group};
        }
    }
}

void InlineManager::OnLateUpdate() {
    if (_render)
        _render->LateUpdate();
}

void InlineManager::OnDestroy() {
    if (_render)
        _render->Dispose();
    // Texts may outlive the renderer: with _render null, Register gives null and UnRegister does
    // nothing.
    _render.reset();
}

IEmojiRender* InlineManager::Register(Handle<InlineText> text) {
    return _render && _render->TryRendering(text) ? _render.get() : nullptr;
}

void InlineManager::UnRegister(Handle<InlineText> text) {
    if (_render)
        _render->DisRendering(text);
}

int32_t InlineManager::Calculate(InlineText& text) {
    const int64_t frame = Engine::Time::FrameCount();
    // Only the last text measured is remembered: repeated calls for it within a frame reuse its
    // sizes, while two texts taking turns are measured each time.
    if (frame != cacheframecnt || text.Id() != cachetext) {
        cacheframecnt = frame;
        cachetext = text.Id();
        const float pixelsPerUnit = text.PixelsPerUnit();
        m_spacewid = _SpaceGen.GetPreferredWidth(EmojiParser::palceholder,
                                                 text.GetGenerationSettings(Engine::Vector2(0))) /
                     pixelsPerUnit;
        m_spaceheight =
            _SpaceGen.GetPreferredHeight(EmojiParser::palceholder,
                                         text.GetGenerationSettings(Engine::Vector2(m_spacewid, 0))) /
            pixelsPerUnit;
    }
    const float pixelsPerUnit = text.PixelsPerUnit();
    const float k = pixelsPerUnit <= 1 ? pixelsPerUnit : 0;
    // With an emoji size of 30, one pixel per unit and a space 20 high, the line height is 30 + 2
    // + 1 = 33. At a space height of 36 it is 0, which makes the text's PreferredHeight measure
    // the text instead.
    text.OneLineHeight = m_emojiSize >= m_spaceheight ? m_emojiSize + 2 + k : 0;
    // A text without a font measures nothing: no placeholder can be placed.
    if (m_spacewid <= 0)
        return 0;
    const float width = m_emojiSize >= m_spacewid ? m_emojiSize + 2 + k : m_emojiSize;
    // A width of 33 over spaces 7 wide gives 4.7, so 5 placeholders; an emoji narrower than one
    // space still gets 1. The cap applies while the value is a float, as a huge quotient from a
    // tiny space would not fit the cast.
    return static_cast<int32_t>(std::min(std::ceil(width / m_spacewid), float{kMaxEmojiPlaceholders}));
}

void InlineManager::SetEmojiSize(float size) {
    if (!IsEmojiSize(size))
        throw std::invalid_argument(
            fmt::format("EmojiSize must be above 0 and at most {}, not {}", kMaxEmojiSize, size));
    // Only stored here: a text meets the new size at its next Calculate.
    m_emojiSize = size;
}

bool InlineManager::CanRendering(std::string_view tagName) const { return _alltags.contains(tagName); }

bool InlineManager::CanRendering(int32_t atlasId) const { return FindAtlas(atlasId) != nullptr; }

std::pair<const SpriteInfoGroup*, SpriteAsset*> InlineManager::FindSpriteGroup(
    std::string_view tagName) const {
    const auto found = _spritemap.find(tagName);
    if (found == _spritemap.end())
        return {nullptr, nullptr};
    // The map holds the atlas first, the result the group first.
    return {found->second.second, found->second.first};
}

SpriteAsset* InlineManager::FindAtlas(int32_t atlasId) const {
    for (const Handle<SpriteAsset>& atlas : _sharedAtlases) {
        if (atlas && atlas->ID == atlasId)
            return atlas.Get();
    }
    return nullptr;
}

SpriteAsset* InlineManager::FindAtlas(std::string_view atlasName) {
    for (const Handle<SpriteAsset>& atlas : _sharedAtlases) {
        if (atlas && atlas->AssetName == atlasName)
            return atlas.Get();
    }
    const Handle<SpriteAsset> loaded = InstantiateSpriteAsset(atlasName);
    if (!loaded)
        return nullptr;
    // Sharing alone neither prepares the atlas on the renderer nor reads its tags; PushRenderAtlas
    // does both. A failed load is not remembered, so the next call for that name tries again.
    _sharedAtlases.push_back(loaded);
    return loaded.Get();
}

Handle<SpriteAsset> InlineManager::InstantiateSpriteAsset(std::string_view filepath) {
    // Expects a bare name, which is why PreLoad strips folder and extension first.
    const std::string path = std::string(kAtlasFolder) + std::string(filepath) + std::string(kAtlasExtension);
    ABMgr& assets = ABMgr::instance();
    const Handle<SpriteAsset> atlas = assets.LoadAsset<SpriteAsset>(path, {}, true, false);
    assets.KeepAssetPersistant(path);
    return atlas;
}

bool InlineManager::isRendering(const SpriteAsset* atlas) const {
    return atlas && _render && _render->isRendingAtlas(atlas);
}

void InlineManager::PushRenderAtlas(Handle<SpriteAsset> atlas) {
    if (!atlas || isRendering(atlas.Get()))
        return;
    if (_render)
        _render->PrepareAtlas(atlas);
    // An atlas listed twice would have its tags read twice and reported as duplicates of
    // themselves.
    if (std::ranges::find(_sharedAtlases, atlas) == _sharedAtlases.end())
        _sharedAtlases.push_back(atlas);
    // An atlas found by name joined the shared ones before it was pushed: its tags count from now. Those
    // already read are not read again, so a duplicate tag is reported once.
    AddNewTags();
}

void InlineManager::ClearAllSprites() {
    if (_render)
        _render->Clear();
}

void InlineManager::ForceRebuild() {
    if (!HasOwner())
        return;
    // Initialize has set m_hasInit by now, so an active text using this manager converts at once
    // instead of waiting for its update.
    for (const Handle<InlineText>& text : Owner().GetComponentsInChildren<InlineText>(true))
        text->SetVerticesDirty();
}

void InlineManager::SetRenderType(EmojiRenderType type) {
    if (type == _renderType)
        return;
    // Set before the call, since InitRender compares the running renderer with this field.
    _renderType = type;
    InitRender();
}

void InlineManager::SetAnimationSpeed(float speed) {
    // Kept here as well, so that a renderer made later starts with the same speed.
    _animationspeed = speed;
    if (_render)
        _render->SetSpeed(speed);
}

}  // namespace Zorlo::EmojiUI
