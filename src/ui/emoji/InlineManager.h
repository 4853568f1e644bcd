/// The emoji of the rich texts of one canvas: the atlases and their tag tables, the size of the placeholder
/// characters that an emoji stands on, and the renderer that draws the sprites after each frame's updates.
/// It sits on the canvas object; the first rich text that needs one adds it there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextGenerator.h"
#include "ui/emoji/IEmojiRender.h"
#include "ui/emoji/SpriteAsset.h"

namespace Zorlo::EmojiUI {

class InlineText;

class InlineManager : public Engine::Component {
public:
    static constexpr std::string_view kAtlasFolder = "uisystem/Emoji/atlas/";
    static constexpr std::string_view kAtlasExtension = ".asset";

    InlineManager();
    ~InlineManager() override;

    void VisitFields(Engine::FieldVisitor& visit) override;

    bool HasInit() const { return m_hasInit; }
    IEmojiRender* Render() const { return _render.get(); }

    /// The renderer when it took the text (it was not queued yet), else null.
    IEmojiRender* Register(Handle<InlineText> text);
    void UnRegister(Handle<InlineText> text);

    /// How many placeholder characters an emoji takes in the text. Also sets the text's OneLineHeight.
    int32_t Calculate(InlineText& text);
    float spacewid() const { return m_spacewid; }
    float spaceheight() const { return m_spaceheight; }

    bool CanRendering(std::string_view tagName) const;
    bool CanRendering(int32_t atlasId) const;
    /// The group of the tag and its atlas; nulls when the tag is unknown.
    std::pair<const SpriteInfoGroup*, SpriteAsset*> FindSpriteGroup(std::string_view tagName) const;
    SpriteAsset* FindAtlas(int32_t atlasId) const;
    /// A shared atlas of that name, or else the one loaded from the atlas folder, which then is shared.
    SpriteAsset* FindAtlas(std::string_view atlasName);

    bool isRendering(const SpriteAsset* atlas) const;
    void PushRenderAtlas(Handle<SpriteAsset> atlas);
    void ClearAllSprites();
    /// Every rich text below the manager converts and lays itself out again.
    void ForceRebuild();

    EmojiRenderType RenderType() const { return _renderType; }
    void SetRenderType(EmojiRenderType type);
    float AnimationSpeed() const { return _animationspeed; }
    void SetAnimationSpeed(float speed);

    /// The largest emoji, in interface units: about a fifth of the interface's reference width of 1334.
    static constexpr float kMaxEmojiSize = 256;
    /// The most placeholder characters that one emoji takes, whatever the font: so one tag costs a few
    /// dozen characters of text at most.
    static constexpr int32_t kMaxEmojiPlaceholders = 64;

    /// In interface units, above 0 and at most kMaxEmojiSize.
    float EmojiSize() const { return m_emojiSize; }
    /// Throws std::invalid_argument for a size that is no finite number above 0 and at most kMaxEmojiSize,
    /// and keeps the size it had.
    void SetEmojiSize(float size);
    static bool IsEmojiSize(float size) { return size > 0 && size <= kMaxEmojiSize; }
    /// The atlases loaded when the manager starts, by file name; a folder and an extension are dropped.
    /// Set by code only: an interface asset does not choose them.
    std::vector<std::string> PreparedAtlas{"EmojiB"};

protected:
    /// Loads "uisystem/Emoji/atlas/<name>.asset" and keeps it loaded for good.
    virtual Handle<SpriteAsset> InstantiateSpriteAsset(std::string_view filepath);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void Initialize();
    void InitRender();
    void PreLoad();
    /// Reads the tags of the shared atlases that joined since the tables were last extended, in order: a
    /// later group of a tag replaces an earlier one.
    void AddNewTags();
    std::vector<Handle<InlineText>> RegisteredTexts() const;

    std::vector<Handle<SpriteAsset>> _sharedAtlases;
    std::map<std::string, const SpriteInfoGroup*, std::less<>> _alltags;
    std::map<std::string, std::pair<SpriteAsset*, const SpriteInfoGroup*>, std::less<>> _spritemap;
    size_t m_taggedAtlases = 0;
    std::unique_ptr<IEmojiRender> _render;
    Engine::TextGenerator _SpaceGen;
    int64_t cacheframecnt = -1;
    Engine::ObjectId cachetext = 0;
    float m_spacewid = 0;
    float m_spaceheight = 0;
    float m_emojiSize = 30;
    bool m_hasInit = false;
    float _animationspeed = 5;
    EmojiRenderType _renderType = EmojiRenderType::RenderUnit;
};

}  // namespace Zorlo::EmojiUI
