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
    EXPECT_FLOAT_EQ(manager.EmojiSize(), 24);
    EXPECT_EQ(object.GetComponentsInChildren<EmojiUI::InlineText>().size(), 2U);
    EXPECT_EQ(EmojiUI::ParserTransmit::mIns().Parsers().size(), 1U);
}

// A size that a script gives the emoji is refused, with a Lua error, unless an emoji can have it; and one tag
// costs a few dozen characters at most, in any font.
class EmojiSizeTest : public EmojiTest {
protected:
    EmojiSizeTest() {
        const std::string_view source = R"lua(
Trace = {}
function Try(size)
    local ok = pcall(function() chatText:Manager().EmojiSize = size end)
    Trace[#Trace + 1] = tostring(ok) .. " " .. tostring(chatText:Manager().EmojiSize)
end
)lua";
        EXPECT_TRUE(m_impl.LoadAssembly(AsBytes(source)));
    }

    std::vector<std::string> Trace() { return TakeLayerTrace(*m_impl.Domain()); }

    HotfixImpl_Interpreter m_impl;
};

TEST_F(EmojiSizeTest, AScriptCannotMakeOneTagCostMoreThanAFewDozenCharacters) {
    EmojiUI::InlineText& text = Text("a[1#EmojiB_01]b");
    lua_State* L = m_impl.Domain()->State();
    HotBind::Push(L, Handle<EmojiUI::InlineText>(text));
    lua_setglobal(L, "chatText");
    m_impl.Domain()->RunChunk(R"lua(
for _, size in ipairs({1e7, 1e9, -1, 0, 0/0, math.huge, 256, 257}) do Try(size) end
)lua",
                              "=test");
    EXPECT_THAT(Trace(), ElementsAre("false 30.0", "false 30.0", "false 30.0", "false 30.0", "false 30.0",
                                     "false 30.0", "true 256.0", "false 256.0"));

    // The largest emoji in a font of one pixel, measured afresh in the next frame.
    StepFrames();
    text.fontSize = 1;
    text.text = "b[1#EmojiB_01]a";
    text.SetVerticesDirty();
    ASSERT_EQ(text.PopEmojiData().size(), 1U);
    EXPECT_EQ(text.OutputText().size(), 2U + EmojiUI::InlineManager::kMaxEmojiPlaceholders);
}

}  // namespace
}  // namespace Zorlo::Testing
