/// Rich texts on a canvas of 1334 × 750 at scale 1, in the real font, with emoji atlases made in memory: a
/// manager that finds its atlases by name here instead of in the bundles.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "support/Fixtures.h"
#include "ui/emoji/InlineManager.h"
#include "ui/emoji/InlineText.h"

namespace Zorlo::Testing {

class TestInlineManager : public EmojiUI::InlineManager {
public:
    static std::map<std::string, Handle<EmojiUI::SpriteAsset>, std::less<>>& Atlases() {
        static std::map<std::string, Handle<EmojiUI::SpriteAsset>, std::less<>> atlases;
        return atlases;
    }

protected:
    Handle<EmojiUI::SpriteAsset> InstantiateSpriteAsset(std::string_view name) override {
        const auto found = Atlases().find(name);
        return found == Atlases().end() ? Handle<EmojiUI::SpriteAsset>() : found->second;
    }
};

class EmojiTest : public FrameworkTest {
protected:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int32_t kFontSize = 20;

    struct Group {
        std::string tag;
        int32_t frames = 1;
    };

    EmojiTest() : m_font(Engine::Font::FromFile(kFontFile)) {
        Engine::Screen() = {1334, 750};
        TestInlineManager::Atlases().clear();
        Engine::SceneObject& root = Engine::SceneObject::CreateWith<Engine::RectTransform>("Canvas");
        m_canvas = root.AddComponent<Engine::Canvas>();
        m_canvas->Refresh();
    }
    ~EmojiTest() override { TestInlineManager::Atlases().clear(); }

    /// An atlas whose texture has one pixel column per frame; frame f of every group samples column f.
    static EmojiUI::SpriteAsset& MakeAtlas(int32_t id, const std::string& name,
                                           const std::vector<Group>& groups) {
        auto& texture = Engine::Object::Create<Engine::Texture>();
        texture.width = 4;
        texture.height = 1;
        texture.pixels.assign(16, 0xff);
        auto& atlas = Engine::Object::Create<EmojiUI::SpriteAsset>();
        atlas.AssetName = name;
        atlas.ID = id;
        atlas.texSource = texture;
        for (const Group& group : groups) {
            EmojiUI::SpriteInfoGroup& made = atlas.listSpriteGroup.emplace_back();
            made.tag = group.tag;
            for (int32_t f = 0; f < group.frames; ++f) {
                const float u = static_cast<float>(f) / 4;
                made.spritegroups.push_back(
                    {{}, group.tag + std::to_string(f), {{u, 0}, {u + 0.25f, 0}, {u + 0.25f, 1}, {u, 1}}});
            }
        }
        TestInlineManager::Atlases()[name] = atlas;
        return atlas;
    }

    /// The manager of the canvas, with the atlas "EmojiB" (id 1): the pin, a face and a heart of 3 frames.
    TestInlineManager& Manager() {
        if (!TestInlineManager::Atlases().contains("EmojiB"))
            MakeAtlas(1, "EmojiB", {{"EmojiB_00"}, {"EmojiB_01"}, {"EmojiB_02", 3}});
        if (const Handle<TestInlineManager> manager = m_canvas->Owner().GetComponent<TestInlineManager>())
            return *manager;
        return m_canvas->Owner().AddComponent<TestInlineManager>();
    }

    EmojiUI::InlineText& Text(const std::string& value, Engine::Vector2 size = {600, 200}) {
        Manager();
        Engine::SceneObject& object = Engine::SceneObject::CreateWith<Engine::RectTransform>("chat");
        object.GetTransform().SetParent(m_canvas->GetTransform(), Engine::Transform::Keep::LocalPlacement);
        static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta(size);
        auto& text = object.AddComponent<EmojiUI::InlineText>();
        text.font = m_font.get();
        text.fontSize = kFontSize;
        text.raycastTarget = false;
        // An emoji is taller than a line: the middle leaves it room.
        text.alignment = Engine::TextAnchor::MiddleLeft;
        text.text = value;
        text.CurrentQuads();
        return text;
    }

    /// What the drawer and the frame's end do: the text's mesh, then the renderer's rebuild.
    static void DrawAndStep(EmojiUI::InlineText& text) {
        text.CurrentQuads();
        StepFrames();
    }

    float PlaceholderWidth() { return m_font->GetGlyph(U'1', kFontSize).advance; }

    std::unique_ptr<Engine::Font> m_font;
    Handle<Engine::Canvas> m_canvas;
};

}  // namespace Zorlo::Testing
