/// The rich text's scanner on what players type: the pass that puts a pin before every coordinate link and
/// line breaks before emoji, the parsing of the emoji tags, and the mesh that the text then builds. One text
/// on one canvas serves every input; its atlas is made in memory, with the sample's tags.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Require.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/text/Utf.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"
#include "ui/emoji/ParserTransmit.h"

namespace Zorlo::RichTextCheck {

// Each input goes through the text component twice. Check first calls GetOutputText and DoParse by
// hand on repaired text, then assigns the raw bytes to the component and asks for its quads, so
// that the usual layout runs. CheckLaidOut then holds the link and emoji records against the
// output text. The scene is built on the first call and kept, so whatever the component retains
// carries over to the next input. A broken promise ends the process through Require.
class MemoryAtlases final : public EmojiUI::InlineManager {
protected:
    // The 16 bytes fill 4 by 1 pixels at four bytes each. Every frame uses the same left quarter,
    // and only EmojiB_02 has more than one frame.
    Handle<EmojiUI::SpriteAsset> InstantiateSpriteAsset(std::string_view name) override {
        auto& texture = Engine::Object::Create<Engine::Texture>();
        texture.width = 4;
        texture.height = 1;
        texture.pixels.assign(16, 0xff);
        auto& atlas = Engine::Object::Create<EmojiUI::SpriteAsset>();
        atlas.AssetName = std::string(name);
        atlas.ID = 1;
        atlas.texSource = texture;
        for (const auto& [tag, frames] : {std::pair{"EmojiB_00", 1}, {"EmojiB_01", 1}, {"EmojiB_02", 3}}) {
            EmojiUI::SpriteInfoGroup& group = atlas.listSpriteGroup.emplace_back();
            group.tag = tag;
            for (int frame = 0; frame < frames; ++frame)
                group.spritegroups.push_back({{}, tag, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}});
        }
        return atlas;
    }
};

struct Scene {
    Scene() : font(Engine::Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        Engine::Screen() = {1334, 750};
        Engine::SceneObject& root = Engine::SceneObject::CreateWith<Engine::RectTransform>("Canvas");
        root.AddComponent<Engine::Canvas>().Refresh();
        root.AddComponent<MemoryAtlases>();
        Engine::SceneObject& object = Engine::SceneObject::CreateWith<Engine::RectTransform>("Chat");
        object.GetTransform().SetParent(root.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta({600, 400});
        text = object.AddComponent<EmojiUI::InlineText>();
        text->font = font.get();
        text->fontSize = 24;
    }

    // Owns the font for which the text component holds a plain pointer, so it must live as long as
    // the text is in use.
    std::unique_ptr<Engine::Font> font;
    Handle<EmojiUI::InlineText> text;
};

// Relies on Repair leaving well-formed text as it is: any change means that something was broken.
inline bool IsWellFormed(std::string_view text) { return Utf::Repair(text) == text; }

/// Link boxes find their brackets, and emoji their placeholders, in the text as it is laid out.
inline void CheckLaidOut(const EmojiUI::InlineText& text) {
    // The indices below count UTF-16 units, not bytes, so the text is converted before it is
    // looked up.
    const std::u16string shown = Utf::ToUtf16(text.OutputText());
    for (const EmojiUI::HrefInfo& link : text.HrefInfos()) {
        // Indices count vertices, four to a character: startIndex 20 is unit 5. A negative index
        // turns into a huge unit and fails the bounds test.
        const auto unit = static_cast<size_t>(link.startIndex / 4);
        Require(link.startIndex % 4 == 0 && unit < shown.size() && shown[unit] == u'(',
                "a link starts at its opening bracket");
        Require(link.endIndex > link.startIndex, "a link covers its text");
    }
    for (const auto& fill : text.PopEmojiData()) {
        // The position is that of the last placeholder's last vertex. With position 27 and a count
        // of 2, end is 7 and start is 5, so units 5 and 6 must be placeholders.
        const int32_t end = (fill->GetPositionIdx() + 1) / 4;
        const int32_t start = end - fill->GetFillCnt();
        Require(fill->GetFillCnt() > 0 && start >= 0 && static_cast<size_t>(end) <= shown.size(),
                "an emoji's placeholders lie in the text");
        for (int32_t i = start; i < end; ++i)
            Require(shown[static_cast<size_t>(i)] == u'1', "an emoji stands on placeholders");
    }
}

inline void Check(std::string_view typed) {
    static Scene scene;
    EmojiUI::InlineText& text = *scene.text;
    // Repaired first, because the two promises below are made only for well-formed input; the
    // assignment further down passes the bytes unrepaired.
    const std::string linked = text.GetOutputText(Utf::Repair(typed));
    Require(IsWellFormed(linked), "the links of well-formed text are well-formed");
    std::string parsed;
    EmojiUI::ParserTransmit::mIns().DoParse(text, parsed, linked);
    Require(IsWellFormed(parsed), "parsed tags leave well-formed text");
    text.ClearFillData();

    text.text = std::string(typed);
    // Comes before CheckLaidOut, which reads the results of this layout.
    Require(text.CurrentQuads().size() % 4 == 0, "the mesh is made of quads");
    CheckLaidOut(text);
}

}  // namespace Zorlo::RichTextCheck
