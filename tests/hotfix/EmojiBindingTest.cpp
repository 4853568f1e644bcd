// The rich text as the hot-update layer sees it: a parser of its own among the tag parsers.
#include <gmock/gmock.h>

#include "hotfix/HotfixFixture.h"
#include "hotfix/bind/Stack.h"
#include "ui/emoji/EmojiFixture.h"
#include "ui/emoji/ParserTransmit.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

TEST_F(HotfixTest, AParserOfTheLayerWritesInPlaceOfTheTagsItTakes) {
    Load(R"lua(
Trace = {}
local Shout = class("ZHotfix.Shout", IParser)
function Shout:ParsetContent(text, builder, match, index)
    table.insert(Trace, text.text .. " " .. match .. " " .. index)
    if match ~= "[#shout]" then return false end
    StringBuilder.Append(builder, "!")
    return true
end
shout = Shout.New()
ParserTransmit.AddParser(shout)
)lua");
    ASSERT_EQ(EmojiUI::ParserTransmit::mIns().Parsers().size(), 2U);

    Engine::Screen() = {1334, 750};
    Engine::SceneObject& root = Engine::SceneObject::CreateWith<Engine::RectTransform>("Canvas");
    root.AddComponent<Engine::Canvas>().Refresh();
    root.AddComponent<TestInlineManager>();
    Engine::SceneObject& object = Engine::SceneObject::CreateWith<Engine::RectTransform>("chat");
    object.GetTransform().SetParent(root.GetTransform(), Engine::Transform::Keep::LocalPlacement);
    auto& text = object.AddComponent<EmojiUI::InlineText>();
    text.text = "a[#shout]b[#hush]c";
    text.SetVerticesDirty();
    // The emoji parser takes both and writes nothing, for there is no atlas; the layer's takes one.
    EXPECT_EQ(text.OutputText(), "a!bc");
    EXPECT_THAT(Trace(), ElementsAre("a[#shout]b[#hush]c [#shout] 0", "a[#shout]b[#hush]c [#hush] 1"));

    // The layer may tune the manager that the text found, and add a text of its own.
    lua_State* L = Domain().State();
    HotBind::Push(L, Handle<EmojiUI::InlineText>(text));
    lua_setglobal(L, "chatText");
    Run(R"lua(
local manager = chatText:Manager()
manager.RenderType = EmojiRenderType.RenderGroup
manager.AnimationSpeed = 8
manager.EmojiSize = 24
local added = chatText:GetSceneObject():AddComponent(InlineText)
assert(ParserTransmit.RemoveParser(shout))
chatText = nil
)lua");
    const EmojiUI::InlineManager& manager = *text.Manager();
    EXPECT_EQ(manager.RenderType(), EmojiUI::EmojiRenderType::RenderGroup);
    EXPECT_FLOAT_EQ(manager.AnimationSpeed(), 8);
    EXPECT_FLOAT_EQ(manager.EmojiSize, 24);
    EXPECT_EQ(object.GetComponentsInChildren<EmojiUI::InlineText>().size(), 2U);
    EXPECT_EQ(EmojiUI::ParserTransmit::mIns().Parsers().size(), 1U);
}

}  // namespace
}  // namespace Zorlo::Testing
