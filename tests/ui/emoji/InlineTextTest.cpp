#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/base/ScopeExit.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "framework/core/text/Utf.h"
#include "support/SampleWindows.h"
#include "ui/emoji/EmojiFixture.h"
#include "ui/emoji/EmojiParser.h"
#include "ui/emoji/HrefParser.h"
#include "ui/emoji/ParserTransmit.h"
#include "ui/emoji/SpriteTagInfo.h"

namespace Zorlo::Testing {
namespace {

using EmojiUI::EmojiParser;
using EmojiUI::InlineText;
using EmojiUI::ParserTransmit;
using testing::ElementsAre;

/// The UTF-16 index of the first `what` in the laid-out text.
int32_t UnitIndexOf(const std::string& text, std::string_view what) {
    return static_cast<int32_t>(Utf::ToUtf16(text).find(Utf::ToUtf16(what)));
}

std::string Ones(int32_t count) { return std::string(static_cast<size_t>(count), '1'); }

/// A screen point over a point of the text's rectangle.
Engine::Vector2 ScreenPointOf(const Engine::Transform& rect, Engine::Vector2 local) {
    const Engine::Canvas& canvas = *Engine::Canvas::Of(rect);
    const Engine::Vector2 origin = canvas.ScreenToLocal(rect, {0, 0});
    const Engine::Vector2 x = canvas.ScreenToLocal(rect, {1, 0}) - origin;
    const Engine::Vector2 y = canvas.ScreenToLocal(rect, {0, 1}) - origin;
    const Engine::Vector2 to = local - origin;
    const float determinant = x.x * y.y - y.x * x.y;
    return {(to.x * y.y - y.x * to.y) / determinant, (x.x * to.y - to.x * x.y) / determinant};
}

/// Counts the tags offered to it and takes them or not.
class CountingParser final : public EmojiUI::IParser {
public:
    explicit CountingParser(bool takes) : m_takes(takes) {}
    int32_t Hot() const override { return m_hot; }
    void SetHot(int32_t hot) override { m_hot = hot; }
    bool ParsetContent(InlineText&, std::string&, const Regex::Groups&, int32_t) override {
        ++offered;
        return m_takes;
    }
    int32_t offered = 0;

private:
    bool m_takes;
    int32_t m_hot = 0;
};

class InlineTextTest : public EmojiTest {
protected:
    /// Placeholders of one emoji: its size with a margin, over the width of a "1", rounded up.
    int32_t Fill() { return static_cast<int32_t>(std::ceil((30.0f + 2 + 1) / PlaceholderWidth())); }
};

TEST_F(InlineTextTest, APairBecomesAColouredLinkAfterThePinAndAClickOnItReportsThePair) {
    InlineText& text = Text("行军到123,45吧");
    const int32_t n = Fill();
    EXPECT_EQ(text.OutputText(), "行军到" + Ones(n) + "<color=#ffe050>(123,45)</color>吧");
    EXPECT_TRUE(text.raycastTarget);

    ASSERT_EQ(text.PopEmojiData().size(), 1U);
    const EmojiUI::IFillData& pin = *text.PopEmojiData()[0];
    EXPECT_EQ(pin.ID(), 1);
    EXPECT_EQ(pin.Tag(), "EmojiB_00");
    EXPECT_EQ(pin.GetFillCnt(), n);
    EXPECT_EQ(pin.GetPositionIdx(), (3 + n) * 4 - 1);
    EXPECT_EQ(pin.GetTagIndex(), 0);
    EXPECT_FLOAT_EQ(pin.pos()[1].x - pin.pos()[0].x, 30);
    EXPECT_FLOAT_EQ(pin.pos()[0].y - pin.pos()[3].y, 30);
    EXPECT_FALSE(pin.ignore());

    // Every unit draws a quad, the placeholders none; the underline adds one.
    const int32_t units = static_cast<int32_t>(Utf::ToUtf16(text.OutputText()).size());
    EXPECT_EQ(text.CurrentQuads().size(), static_cast<size_t>(units - n + 1) * 4);
    const Engine::UiVertex& underline = text.CurrentQuads()[static_cast<size_t>(units - n) * 4];
    EXPECT_EQ(underline.color, InlineText::s_HrefColor);
    EXPECT_FLOAT_EQ(
        underline.position.y - text.CurrentQuads()[static_cast<size_t>(units - n) * 4 + 3].position.y,
        0.1f * kFontSize);

    ASSERT_EQ(text.HrefInfos().size(), 1U);
    const EmojiUI::HrefInfo& link = text.HrefInfos()[0];
    EXPECT_EQ(link.startIndex, UnitIndexOf(text.OutputText(), "(") * 4);
    EXPECT_EQ(link.endIndex, (UnitIndexOf(text.OutputText(), ")") + 1) * 4 - 2);
    ASSERT_EQ(link.boxes.size(), 1U);
    std::vector<Engine::Vector2> heard;
    text.onHrefClick().AddListener([&](Engine::Vector2 at) { heard.push_back(at); });
    const Engine::Rect box = link.boxes[0];
    text.OnPointerClick(ScreenPointOf(text.GetTransform(), box.min + box.size * 0.5f));
    text.OnPointerClick(ScreenPointOf(text.GetTransform(), box.min - Engine::Vector2(5, 0)));
    EXPECT_THAT(heard, ElementsAre(Engine::Vector2(123, 45)));

    // Before the tags are parsed, the pin's tag stands in front of the link.
    EXPECT_EQ(text.GetOutputText(text.text), "行军到[1#EmojiB_00]<color=#ffe050>(123,45)</color>吧");
}

// Through the engine's pointer input: a text that labels a button passes the tap on while it has no link.
TEST_F(InlineTextTest, ATapOnATextWithoutLinksReachesTheButtonItLabels) {
    Engine::SceneObject::Create("Events").AddComponent<Engine::PointerInput>();
    Engine::SceneObject& button = Engine::SceneObject::CreateWith<Engine::RectTransform>("button");
    button.GetTransform().SetParent(m_canvas->GetTransform(), Engine::Transform::Keep::LocalPlacement);
    int32_t pressed = 0;
    button.AddComponent<Engine::Button>().AddClickListener([&] { ++pressed; });
    InlineText& label = Text("press [1#EmojiB_01]");
    label.GetTransform().SetParent(button.GetTransform(), Engine::Transform::Keep::LocalPlacement);
    label.raycastTarget = true;
    const Engine::Vector2 middle = ScreenPointOf(label.GetTransform(), {0, 0});
    TapAt(middle);
    EXPECT_EQ(pressed, 1);

    label.text = "go 7,8";
    label.CurrentQuads();
    std::vector<Engine::Vector2> heard;
    label.onHrefClick().AddListener([&](Engine::Vector2 at) { heard.push_back(at); });
    const Engine::Rect box = label.HrefInfos()[0].boxes[0];
    TapAt(ScreenPointOf(label.GetTransform(), box.min + box.size * 0.5f));
    EXPECT_THAT(heard, ElementsAre(Engine::Vector2(7, 8)));
    EXPECT_EQ(pressed, 1);

    // Emptied, it has no link left to take the tap.
    label.text = "";
    label.CurrentQuads();
    TapAt(ScreenPointOf(label.GetTransform(), box.min + box.size * 0.5f));
    EXPECT_THAT(heard, ElementsAre(Engine::Vector2(7, 8)));
    EXPECT_EQ(pressed, 2);
}

// While a text is off it shows what is set as written; it converts once it is on, whether it was off when
// its manager came or was set to another text and back meanwhile.
TEST_F(InlineTextTest, ATextSetWhileOffConvertsWhenItIsSwitchedOn) {
    Engine::SceneObject& object = Engine::SceneObject::CreateWith<Engine::RectTransform>("early");
    object.GetTransform().SetParent(m_canvas->GetTransform(), Engine::Transform::Keep::LocalPlacement);
    static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta({600, 200});
    object.SetActive(false);
    auto& text = object.AddComponent<InlineText>();
    text.font = m_font.get();
    text.fontSize = kFontSize;
    text.alignment = Engine::TextAnchor::MiddleLeft;
    text.text = "[1#EmojiB_01] 1,2";
    Manager();
    EXPECT_EQ(text.OutputText(), text.text);

    object.SetActive(true);
    text.CurrentQuads();
    const std::string converted = Ones(Fill()) + " " + Ones(Fill()) + "<color=#ffe050>(1,2)</color>";
    EXPECT_EQ(text.OutputText(), converted);
    EXPECT_EQ(text.PopEmojiData().size(), 2U);
    EXPECT_EQ(text.HrefInfos().size(), 1U);

    object.SetActive(false);
    text.text = "plain";
    text.SetVerticesDirty();
    text.text = "[1#EmojiB_01] 1,2";
    text.SetVerticesDirty();
    EXPECT_EQ(text.OutputText(), text.text);
    EXPECT_TRUE(text.HrefInfos().empty());
    EXPECT_TRUE(text.PopEmojiData().empty());
    object.SetActive(true);
    text.CurrentQuads();
    EXPECT_EQ(text.OutputText(), converted);
    EXPECT_EQ(text.HrefInfos().size(), 1U);
}

TEST_F(InlineTextTest, AThousandsSeparatorMakesALinkToo) {
    InlineText& text = Text("cost 1,000 gold");
    ASSERT_EQ(text.HrefInfos().size(), 1U);
    EXPECT_EQ(text.HrefInfos()[0].pos, Engine::Vector2(1, 0));
}

TEST_F(InlineTextTest, TheAtlasIdOfATagReadsAsANumberOrMinusOne) {
    const struct {
        std::string_view tag;
        int32_t id;
        std::string_view sprite;
    } cases[] = {
        {"[#Face]", 0, "Face"},      {"[-#Face]", -1, "Face"}, {"[99999999999#Face]", -1, "Face"},
        {"[-12#Face]", -12, "Face"}, {"[3#a#b]", 3, "a#b"},    {"[Face]", 0, "Face"},
    };
    for (const auto& c : cases) {
        const EmojiParser::TagParts parts = EmojiParser::ReadTag(c.tag);
        EXPECT_EQ(parts.atlasId, c.id) << c.tag;
        EXPECT_EQ(parts.spriteTag, c.sprite) << c.tag;
    }
}

TEST_F(InlineTextTest, ATagOfAnUnknownAtlasOrSpriteVanishesAndOneWithLettersForItsIdStays) {
    InlineText& text = Text("a[#EmojiB_01]b[-#EmojiB_01]c[1#Nope]d[x1#EmojiB_01]e");
    EXPECT_EQ(text.OutputText(), "abcd[x1#EmojiB_01]e");
    EXPECT_TRUE(text.PopEmojiData().empty());

    // With an atlas of id -1 and one of id 0, both tags draw.
    MakeAtlas(-1, "Minus", {{"Minus_00"}});
    MakeAtlas(0, "Zero", {{"Zero_00"}});
    Manager().PushRenderAtlas(*Manager().FindAtlas("Minus"));
    Manager().PushRenderAtlas(*Manager().FindAtlas("Zero"));
    text.text = "[99999999999#EmojiB_01][#EmojiB_01]";
    text.CurrentQuads();
    ASSERT_EQ(text.PopEmojiData().size(), 2U);
    EXPECT_EQ(text.PopEmojiData()[0]->ID(), -1);
    EXPECT_EQ(text.PopEmojiData()[1]->ID(), 0);
    EXPECT_EQ(text.PopEmojiData()[1]->GetTagIndex(), 1);
}

// Tags of different lengths, and one that vanishes, each shrink by their own length.
TEST_F(InlineTextTest, LinksFindTheirBracketsAfterEmojiTagsOfDifferentLengths) {
    InlineText& text = Text("[1#EmojiB_01][01#EmojiB_02][1#Nope]12,3 x 4,56");
    const std::string& shown = text.OutputText();
    ASSERT_EQ(text.HrefInfos().size(), 2U);
    EXPECT_EQ(text.HrefInfos()[0].startIndex, UnitIndexOf(shown, "(12,3)") * 4);
    EXPECT_EQ(text.HrefInfos()[1].startIndex, UnitIndexOf(shown, "(4,56)") * 4);
    EXPECT_EQ(text.HrefInfos()[1].pos, Engine::Vector2(4, 56));
    EXPECT_EQ(text.PopEmojiData().size(), 4U);
}

// Beyond 250 characters the last vertex index passes 999, which a packed position could not hold.
TEST_F(InlineTextTest, AnEmojiFarIntoALongTextIsStillPlaced) {
    InlineText& text = Text("", {4000, 400});
    text.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    text.text = std::string(300, 'a') + "[1#EmojiB_01]";
    text.CurrentQuads();
    ASSERT_EQ(text.PopEmojiData().size(), 1U);
    const EmojiUI::IFillData& face = *text.PopEmojiData()[0];
    EXPECT_EQ(face.GetPositionIdx(), UnitIndexOf(text.OutputText(), Ones(Fill())) * 4 + Fill() * 4 - 1);
    EXPECT_GE(face.GetPositionIdx(), 1000);
    EXPECT_FLOAT_EQ(face.pos()[1].x - face.pos()[0].x, 30);
    EXPECT_FALSE(face.ignore());

    // The small values read as the packed form did.
    const EmojiUI::SpriteTagInfo small(1, "x", {30, 30}, {}, 123, 4, 5);
    EXPECT_EQ(small.GetPositionIdx(), 123);
    EXPECT_EQ(small.GetTagIndex(), 4);
    EXPECT_EQ(small.GetFillCnt(), 5);
}

TEST_F(InlineTextTest, AnEmojiThatWouldCrossTheChatLinesEdgeStartsTheNextLine) {
    const float a = m_font->GetGlyph(U'a', kFontSize).advance;
    const auto atEdge = static_cast<int32_t>(562.8f / a);
    const float emoji = PlaceholderWidth() * static_cast<float>(Fill());
    const auto wellInside = static_cast<int32_t>((562.8f - emoji) / a) - 1;
    const struct {
        int32_t letters;
        int32_t breaks;
    } cases[] = {{wellInside, 0}, {atEdge, 1}};
    for (const auto& c : cases) {
        InlineText& text =
            Text(std::string(static_cast<size_t>(c.letters), 'a') + "[1#EmojiB_01]", {900, 200});
        EXPECT_EQ(text.SelfChangeLine, c.breaks) << c.letters;
        EXPECT_EQ(text.OutputText(),
                  std::string(static_cast<size_t>(c.letters), 'a') + (c.breaks ? "\n" : "") + Ones(Fill()));
    }
}

TEST_F(InlineTextTest, AnEmojiOutsideTheRectangleIsHidden) {
    InlineText& inside = Text("ab[1#EmojiB_01]");
    EXPECT_FALSE(inside.PopEmojiData()[0]->ignore());
    InlineText& low = Text("ab[1#EmojiB_01]", {600, 12});
    EXPECT_TRUE(low.PopEmojiData()[0]->ignore());
}

TEST_F(InlineTextTest, ATextConvertsOnceUntilItChangesAndEveryParserIsOfferedEveryTag) {
    const auto taker = std::make_shared<CountingParser>(true);
    const auto refuser = std::make_shared<CountingParser>(false);
    ParserTransmit& parsers = ParserTransmit::mIns();
    parsers.AddParser(refuser);
    parsers.AddParser(taker);

    InlineText& text = Text("hi [1#EmojiB_01]");
    text.CurrentQuads();
    text.SetVerticesDirty();
    EXPECT_EQ(taker->offered, 1);
    EXPECT_EQ(refuser->offered, 1);

    text.text = "";
    text.CurrentQuads();
    EXPECT_EQ(text.OutputText(), "");
    EXPECT_TRUE(text.PopEmojiData().empty());
    EXPECT_TRUE(text.CurrentQuads().empty());
    text.text = "hi [1#EmojiB_01]";
    text.CurrentQuads();
    EXPECT_EQ(taker->offered, 2);
    EXPECT_EQ(text.PopEmojiData().size(), 1U);

    // Past a hundred uses the parsers that took most come first; the counts start again.
    std::string many;
    for (int i = 0; i < 101; ++i)
        many += "[1#EmojiB_01]";
    text.text = many;
    text.CurrentQuads();
    ASSERT_EQ(parsers.Parsers().size(), 3U);
    EXPECT_EQ(parsers.Parsers()[1], taker);
    EXPECT_EQ(parsers.Parsers()[2], refuser);
    EXPECT_EQ(taker->Hot(), 0);

    EXPECT_TRUE(parsers.RemoveParser(taker));
    EXPECT_TRUE(parsers.RemoveParser(refuser));
    EXPECT_FALSE(parsers.RemoveParser(refuser));
}

TEST_F(InlineTextTest, OnlyTheEditorPointsOutAParserAddedAgain) {
    ParserTransmit& parsers = ParserTransmit::mIns();
    const auto parser = std::make_shared<CountingParser>(false);
    const Engine::Platform platform = Engine::Device().platform;
    const ScopeExit restore([&] {
        while (parsers.RemoveParser(parser)) {
        }
        Engine::Device().platform = platform;
    });
    parsers.AddParser(parser);
    parsers.AddParser(parser);
    EXPECT_THAT(m_log.TakeOthers(), testing::IsEmpty());

    Engine::Device().platform = Engine::Platform::WindowsEditor;
    parsers.AddParser(parser);
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(testing::AllOf(testing::HasSubstr("has contains it  :"),
                                                               testing::EndsWith("CountingParser"))));
    EXPECT_EQ(std::ranges::count(parsers.Parsers(), parser), 3);
}

/// Fails on every tag while it is told to, with what is no standard error.
class FailingParser final : public EmojiUI::IParser {
public:
    struct Interrupted {};
    int32_t Hot() const override { return 0; }
    void SetHot(int32_t) override {}
    bool ParsetContent(InlineText&, std::string&, const Regex::Groups&, int32_t) override {
        if (fails)
            throw Interrupted();
        return false;
    }
    bool fails = true;
};

// The link parser that the hot-update layer can add fails on every tag: the failure is logged, and the
// other parsers still make the text. A conversion that does not come through is done again.
TEST_F(InlineTextTest, AParserThatFailsLeavesTheTagToTheOthersAndAFailedConversionIsRepeated) {
    ParserTransmit& parsers = ParserTransmit::mIns();
    const auto links = std::make_shared<EmojiUI::HrefParser>();
    const auto failing = std::make_shared<FailingParser>();
    const ScopeExit restore([&] {
        parsers.RemoveParser(links);
        parsers.RemoveParser(failing);
    });
    parsers.AddParser(links);
    InlineText& text = Text("hi [1#EmojiB_01]");
    EXPECT_EQ(text.OutputText(), "hi " + Ones(Fill()));
    EXPECT_EQ(text.PopEmojiData().size(), 1U);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::HasSubstr("[1#EmojiB_01]")));

    parsers.AddParser(failing);
    text.text = "ho [1#EmojiB_00]";
    EXPECT_THROW(text.CurrentQuads(), FailingParser::Interrupted);
    m_log.TakeErrors();
    failing->fails = false;
    text.SetVerticesDirty();
    EXPECT_EQ(text.OutputText(), "ho " + Ones(Fill()));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::HasSubstr("[1#EmojiB_00]")));
}

TEST_F(InlineTextTest, AnEmojiTakesPlaceholdersForItsSizeAndSetsTheLineHeight) {
    InlineText& text = Text("x");
    EXPECT_EQ(Manager().Calculate(text), Fill());
    EXPECT_FLOAT_EQ(text.OneLineHeight, 33);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 33);
    // An emoji smaller than a line leaves the height alone.
    Manager().SetEmojiSize(5);
    EXPECT_EQ(Manager().Calculate(text), 1);
    EXPECT_FLOAT_EQ(text.OneLineHeight, 0);
}

// The pattern that a pair is: the links must be the matches it finds, left to right.
TEST_F(InlineTextTest, PairsAreWhatTheCoordinatePatternFindsThere) {
    const Regex pattern("([0-9]+),([0-9]+)");
    const std::string values[] = {"1,2,3",   "a12,34b5,6", ",1,",     "12,",  "1,,2",     "00,007",
                                  "1,2 3,4", "é1,2é",      "[1#5,6]", "x,1,", "99,9,99,9"};
    for (const std::string& value : values)
        EXPECT_EQ(InlineText::CoordinateLinks(value), pattern.Matches(value)) << value;
    const std::string digits(100'000, '7');
    EXPECT_TRUE(InlineText::CoordinateLinks(digits).empty());
    EXPECT_EQ(InlineText::CoordinateLinks(digits + ",8"), pattern.Matches(digits + ",8"));
}

// A line of another player's may be as long as the chat lets it be: past the cap it is shown as written.
TEST_F(InlineTextTest, PastItsCapATextShowsAsWrittenAndTheCutIsLogged) {
    std::string links;
    for (int32_t i = 0; i < 1000; ++i)
        links += "12,34 ";
    InlineText& text = Text(links, {4000, 400});
    // 341 whole pairs, then "12" of the next, fit the 2,048 units.
    const size_t head = InlineText::kMaxConvertedUnits;
    EXPECT_EQ(text.HrefInfos().size(), 341U);
    EXPECT_EQ(text.PopEmojiData().size(), 341U);
    EXPECT_TRUE(text.OutputText().ends_with("</color> 12" + links.substr(head)));
    const std::vector<std::string> logged = m_log.TakeOthers();
    EXPECT_EQ(
        std::ranges::count_if(
            logged, [](const std::string& line) { return line.find("as written") != std::string::npos; }),
        1);

    const std::string digits(100'000, '7');
    text.text = digits;
    text.CurrentQuads();
    EXPECT_EQ(text.OutputText(), digits);
    EXPECT_TRUE(text.HrefInfos().empty());

    // Below the cap nothing is cut: twice the pairs, twice the links.
    text.text = links.substr(0, 600);
    text.CurrentQuads();
    EXPECT_EQ(text.HrefInfos().size(), 100U);
    text.text = links.substr(0, 1200);
    text.CurrentQuads();
    EXPECT_EQ(text.HrefInfos().size(), 200U);
    EXPECT_EQ(text.OutputText().find("12,34 "), std::string::npos);
}

/// Sets the text it is offered a tag of, and converts it there and then.
class RewritingParser final : public EmojiUI::IParser {
public:
    explicit RewritingParser(std::string to) : m_to(std::move(to)) {}
    int32_t Hot() const override { return 0; }
    void SetHot(int32_t) override {}
    bool ParsetContent(InlineText& text, std::string&, const Regex::Groups&, int32_t) override {
        ++offered;
        text.text = m_to;
        text.SetVerticesDirty();
        return false;
    }
    int32_t offered = 0;

private:
    std::string m_to;
};

TEST_F(InlineTextTest, AParserThatSetsItsTextLeavesThatTextConvertedWholeAndItsLinksInPlace) {
    InlineText& expected = Text("back to 5,6 [1#EmojiB_01]");
    const std::string expectedOutput = expected.OutputText();
    const int32_t expectedStart = expected.HrefInfos().at(0).startIndex;

    ParserTransmit& parsers = ParserTransmit::mIns();
    const auto rewriter = std::make_shared<RewritingParser>("back to 5,6 [1#EmojiB_01]");
    parsers.AddParser(rewriter);
    const ScopeExit remove([&] { parsers.RemoveParser(rewriter); });
    InlineText& text = Text("go 1,2 [1#EmojiB_01][1#EmojiB_02] 3,4");
    EXPECT_EQ(text.text, "back to 5,6 [1#EmojiB_01]");
    EXPECT_EQ(text.OutputText(), expectedOutput);
    ASSERT_EQ(text.HrefInfos().size(), 1U);
    EXPECT_EQ(text.HrefInfos()[0].pos, Engine::Vector2(5, 6));
    EXPECT_EQ(text.HrefInfos()[0].startIndex, expectedStart);
    EXPECT_EQ(text.PopEmojiData().size(), 2U);

    // Set to the text it has, it converts once and is done: one tag in the first pass, two in the next.
    rewriter->offered = 0;
    text.text = "x [1#EmojiB_01]";
    text.SetVerticesDirty();
    EXPECT_EQ(rewriter->offered, 3);
    EXPECT_EQ(text.OutputText(), expectedOutput);
}

TEST_F(InlineTextTest, AnyTextThatThePlayerTypesConverts) {
    // Overlapping tags and pairs, broken UTF-8, a huge coordinate, characters beyond the basic plane.
    const std::string values[] = {"[1#5,6]",
                                  "[1#[1#EmojiB_00]5,6]",
                                  "\xff\xfe[1#EmojiB_01]1,2",
                                  std::string(60, '9') + ",1",
                                  "😀[1#EmojiB_01]😀3,4😀",
                                  "[",
                                  "[#]",
                                  ",,,",
                                  "[1#EmojiB_01",
                                  "[1#\n]"};
    for (const std::string& value : values) {
        InlineText& text = Text(value);
        for (const EmojiUI::HrefInfo& link : text.HrefInfos())
            EXPECT_LE(link.startIndex, link.endIndex) << value;
    }
}

}  // namespace
}  // namespace Zorlo::Testing
