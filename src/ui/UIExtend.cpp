/*
 * Changes images, texts, buttons and sprite renderers: grey looks, colours, sprites by path, click
 * sounds, and the cutting and measuring of texts. The functions that take a handle do nothing, or
 * answer 0, when its object is gone. The sprite setters build a path from a pattern, load it, and
 * leave it to ApplySprite to assign the result and register the user with ABMgr. Images turn grey
 * through one material shared by the whole process, while a TextExt changes its own colours.
 */
#include "ui/UIExtend.h"

#include <fmt/format.h>

#include <cmath>

#include "assets/ABMgr.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/text/Regex.h"
#include "framework/core/text/Utf.h"
#include "framework/scene/MusicMgr.h"
#include "ui/TextExt.h"

namespace Zorlo::UI::UIExtend {

namespace {

constexpr float kFullChannel = 255.0f;

struct GrayMaterial {
    Handle<Engine::Material> material;
};

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2; values outside that range are not clamped here.
Engine::Color ColorOf(int32_t r, int32_t g, int32_t b, int32_t a) {
    return {static_cast<float>(r) / kFullChannel, static_cast<float>(g) / kFullChannel,
            static_cast<float>(b) / kFullChannel, static_cast<float>(a) / kFullChannel};
}

// Switching off gives an empty handle, not the material that the image had before; nothing here
// remembers that one.
Handle<Engine::Material> GrayOrNone(bool gray) { return gray ? uiGray() : Handle<Engine::Material>(); }

// The patterns arrive as run-time values, so fmt checks them when called and throws for a bad one.
// An argument that a pattern does not use is ignored, which lets patterns with one name share this
// function.
std::string Format(std::string_view pattern, std::string_view first, std::string_view second = {}) {
    return fmt::format(fmt::runtime(pattern), first, second);
}

Handle<Engine::Sprite> LoadSprite(const std::string& path) {
    return ABMgr::instance().LoadAsset<Engine::Sprite>(path);
}

/// Sets the sprite, found or not, and counts the image as a user of its asset.
void ApplySprite(Engine::Image& img, const std::string& path, Handle<Engine::Sprite> sprite,
                 bool bNativeSize) {
    img.sprite = sprite;
    // The path has to be the one that the sprite was loaded from, because the image is registered
    // under it.
    ABMgr::instance().RequireAsset(path, Handle<Engine::Image>(img));
    // Must follow the assignment of the sprite, whose size the image takes over.
    if (bNativeSize)
        img.SetNativeSize();
}

void ApplySprite(Engine::SpriteRenderer& renderer, const std::string& path) {
    renderer.sprite = LoadSprite(path);
    ABMgr::instance().RequireAsset(path, Handle<Engine::SpriteRenderer>(renderer));
}

}  // namespace

Handle<Engine::Material> uiGray() {
    GrayMaterial& gray = ProcessWide<GrayMaterial>();
    // Loads at first use. After a failed load the handle is still empty, so the next call tries
    // again.
    if (!gray.material) {
        ABMgr& assets = ABMgr::instance();
        gray.material = assets.LoadAsset<Engine::Material>(std::string(kGrayMaterialPath));
        assets.KeepAssetPersistant(kGrayMaterialPath);
    }
    return gray.material;
}

void SetGray(Handle<Engine::Image> img, bool gray) {
    if (Engine::Image* image = img.Get())
        image->material = GrayOrNone(gray);
}

void SetGrayFromNode(Handle<Engine::SceneObject> node, bool gray) {
    if (XObject::IsDestroyed(node))
        return;
    // TextExt has its own branch because it saves and restores its colours; images only swap the
    // material. Other graphics, a plain Text among them, stay as they are.
    for (const Handle<Engine::Graphic>& graphic : node->GetComponentsInChildren<Engine::Graphic>()) {
        if (const Handle<TextExt> text = graphic.As<TextExt>())
            text->SetGray(gray);
        else if (const Handle<Engine::Image> image = graphic.As<Engine::Image>())
            image->material = GrayOrNone(gray);
    }
}

void SetButtonGray(Handle<Engine::Button> button, bool gray, bool isClickAssociated) {
    Engine::Button* target = button.Get();
    if (!target)
        return;
    // Only the first image found is changed; further images below the button keep their material.
    if (const Handle<Engine::Image> image = target->Owner().GetComponentInChildren<Engine::Image>())
        image->material = GrayOrNone(gray);
    // Ending the grey state enables the button even if something else had disabled it. Pass false
    // to leave its enabled state alone.
    if (isClickAssociated)
        target->SetEnabled(!gray);
}

void SetColor(Handle<Engine::Image> img, int32_t r, int32_t g, int32_t b, int32_t a) {
    if (Engine::Image* image = img.Get())
        image->color = ColorOf(r, g, b, a);
}

void SetColor(Handle<Engine::Text> text, int32_t r, int32_t g, int32_t b, int32_t a) {
    if (Engine::Text* target = text.Get())
        target->color = ColorOf(r, g, b, a);
}

void SetAlpha(Handle<Engine::Image> img, int32_t a) {
    // Red, green and blue stay, so a fade does not disturb the tint.
    if (Engine::Image* image = img.Get())
        image->color.a = static_cast<float>(a) / kFullChannel;
}

void SetOutlineColor(Handle<Engine::Text> text) {
    Engine::Text* target = text.Get();
    if (!target)
        return;
    // Copies the colour once, alpha included; after a later change of the text's colour this has
    // to be called again.
    if (const Handle<Engine::Outline> outline = target->Owner().GetComponent<Engine::Outline>())
        outline->effectColor = target->color;
}

void SetBtnText(Handle<Engine::Button> button, std::string_view content) {
    Engine::Button* target = button.Get();
    if (!target)
        return;
    if (const Handle<Engine::Text> text = target->Owner().GetComponentInChildren<Engine::Text>())
        text->text = std::string(content);
}

void SetUISprite(Handle<Engine::Image> img, std::string_view folderName, std::string_view spriteName,
                 bool bNativeSize) {
    Engine::Image* image = img.Get();
    if (!image)
        return;
    const std::string path = Format(kAtlasSpritePath, folderName, spriteName);
    ApplySprite(*image, path, LoadSprite(path), bNativeSize);
}

void SetBigUISprite(Handle<Engine::Image> img, std::string_view spriteName, bool bNativeSize,
                    std::string_view otherName) {
    Engine::Image* image = img.Get();
    if (!image)
        return;
    // Tries the PNG, then the JPG, then the PNG of `otherName`. `path` changes with each try, so
    // the image is registered under the file tried last. If that fails too, the image ends up with
    // an empty sprite.
    std::string path = Format(kBigTexturePng, spriteName);
    Handle<Engine::Sprite> sprite = LoadSprite(path);
    if (!sprite) {
        path = Format(kBigTextureJpg, spriteName);
        sprite = LoadSprite(path);
    }
    if (!sprite) {
        path = Format(kBigTexturePng, otherName);
        sprite = LoadSprite(path);
    }
    ApplySprite(*image, path, sprite, bNativeSize);
}

void SetFullUISprite(Handle<Engine::Image> img, std::string_view fullPath, bool bNativeSize) {
    Engine::Image* image = img.Get();
    if (!image)
        return;
    const std::string path = Format(kFullPathPng, fullPath);
    ApplySprite(*image, path, LoadSprite(path), bNativeSize);
}

void SetFullUISprite(Handle<Engine::SpriteRenderer> spriteTarget, std::string_view fullPath) {
    // Checked before the dereference below, which needs a live renderer.
    if (XObject::IsDestroyed(spriteTarget))
        return;
    ApplySprite(*spriteTarget, Format(kFullPathPng, fullPath));
}

void SetSprite(Handle<Engine::SpriteRenderer> spriteTarget, std::string_view folderName,
               std::string_view spriteName) {
    if (Engine::SpriteRenderer* renderer = spriteTarget.Get())
        ApplySprite(*renderer, Format(kAtlasSpritePath, folderName, spriteName));
}

void ClickSound(Handle<Engine::Button> btn, Action action) {
    Engine::Button* button = btn.Get();
    if (!button || !action)
        return;
    // Drops the button's other click listeners too, whoever added them. Calling this twice
    // therefore leaves one sound and one action instead of two. An empty action has returned
    // above, with the listeners untouched.
    button->RemoveAllClickListeners();
    // The listener outlives this call, so it takes the action over by move instead of referring to
    // the parameter.
    button->AddClickListener([action = std::move(action)] {
        GUInterface::MusicMgr().Play(MusicMgr::kClickSoundId, 0, true);
        action();
    });
}

void WrapWithEllipsis(Handle<Engine::Text> text, std::string_view value) {
    Engine::Text* target = text.Get();
    // An empty value leaves the old text standing, whereas TextExt::SetTextWithEllipsis clears it.
    if (!target || value.empty())
        return;
    const std::u16string units = Utf::ToUtf16(value);
    const int32_t visible = VisibleUnits(*target, units);
    // With 6 of 10 units visible, 5 are kept and the ellipsis follows; when all 10 are visible the
    // value stays whole.
    if (visible < static_cast<int32_t>(units.size()))
        // None fits at all: only the dots are left.
        target->text = FirstUnits(units, std::max(visible - 1, 0)) + std::string(kEllipsis);
    else
        target->text = std::string(value);
}

std::string filterTextRich(std::string_view str) {
    if (str.empty())
        return {};
    // Matches from a "<" to the next ">" with at least one character between: "<b>Hi</b>" becomes
    // "Hi", while "<>" stays. Ordinary text between such signs goes as well, so "a <b or c> d"
    // loses its middle. Being static, the pattern is built once.
    static const Regex kTag("<[^>]+>");
    return kTag.Replace(str, [](const Regex::Groups&) { return std::string(); });
}

// Adds up the glyph advances at the text's font size, with the tags taken out first because they
// are not drawn. Line breaks and the rectangle play no part, so the sum is that of one unbroken
// line.
int32_t CalculateLengthOfText(Handle<Engine::Text> tex, std::string_view message) {
    Engine::Text* text = tex.Get();
    if (!text || !text->font)
        return 0;
    const std::u16string units = Utf::ToUtf16(filterTextRich(message));
    int32_t length = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        if (Utf::IsLeadSurrogate(units[i]) && i + 1 < units.size() && Utf::IsTrailSurrogate(units[i + 1])) {
            // Joins a surrogate pair into one code point, since the font is asked for whole
            // characters: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // step then skips the second half. A lone surrogate is looked up as it is.
            codePoint = 0x10000 + ((char32_t{units[i]} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00);
            ++i;
        }
        // Each advance is rounded before it is added, so two glyphs of 7.4 make 14, not 15.
        length += static_cast<int32_t>(std::lround(text->font->GetGlyph(codePoint, text->fontSize).advance));
    }
    return length;
}

int32_t CalculateLengthOfText(Handle<Engine::Text> tex) {
    const Engine::Text* text = tex.Get();
    // Measures the text that the component holds now; one without a font gives 0 through the other
    // overload.
    return text ? CalculateLengthOfText(tex, text->text) : 0;
}

}  // namespace Zorlo::UI::UIExtend
