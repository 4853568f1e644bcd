// The rich text as the hot-update layer sees it: a parser of its own among the tag parsers.
#include <gmock/gmock.h>

#include "hotfix/HotfixFixture.h"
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

    Run("assert(ParserTransmit.RemoveParser(shout))");
    EXPECT_EQ(EmojiUI::ParserTransmit::mIns().Parsers().size(), 1U);
}

}  // namespace
}  // namespace Zorlo::Testing
