/*
 * Lays short strings out with TextGenerator and compares the result with figures computed from the
 * same Font, so few expected positions are fixed numbers. The fixture loads one font for the suite
 * and gives each test a fresh generator and settings, which the test adjusts before calling
 * Populate. The generator's characters, lines and vertices are then read back, and they describe
 * the latest Populate call. Characters are counted in UTF-16 units plus one entry for the end, and
 * each entry owns four consecutive vertices. The remaining tests load fonts of their own to cover
 * a full atlas and unusable data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

namespace Zorlo::Engine {
namespace {

// The tests need this font on the machine; without it SetUp fails every one of them.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int32_t kSize = 20;
// Tolerance for positions in pixels. Texture coordinates need a tighter one, because a single row
// of a 2048-row atlas is only about 0.0005.
constexpr float kNear = 1e-3f;

class TextGeneratorTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_font = Font::FromFile(kFontPath); }
    static void TearDownTestSuite() { s_font.reset(); }

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so the helpers below can
        // dereference s_font without checking it.
        ASSERT_NE(s_font, nullptr);
        // A 200 × 100 rectangle whose pivot is its bottom left: x runs 0 to 200, y 0 to 100.
        settings.font = s_font.get();
        // Only a raw pointer is handed over; s_font keeps ownership until the whole suite is done.
        settings.fontSize = kSize;
        settings.generationExtents = {200, 100};
        settings.pivot = {0, 0};
    }

    // Measures at kSize, so expectations built on it hold only while settings.fontSize is kSize
    // too.
    static float Advance(char32_t c) { return s_font->GetGlyph(c, kSize).advance; }
    // Adds up one advance per UTF-16 unit. It suits text without surrogate pairs, whose halves
    // would be measured as two separate characters.
    static float Advances(std::u16string_view text) {
        float sum = 0;
        for (char16_t c : text)
            sum += Advance(c);
        return sum;
    }
    static float LineHeight() { return s_font->Metrics(kSize).Height(); }

    // The index counts every unit, those inside tags included: unit 16 starts at vertex 64. There
    // is no bounds check, so Populate must have succeeded on a text that long.
    Color VertexColor(int32_t character) const { return generator.Verts()[character * 4].color; }
    // Corners run clockwise from the top left, so vertex 1 minus vertex 0 is the width along the
    // top edge. A unit that draws nothing gives 0.
    float QuadWidth(int32_t character) const {
        return generator.Verts()[character * 4 + 1].position.x - generator.Verts()[character * 4].position.x;
    }

    static inline std::unique_ptr<Font> s_font;
    TextGenerationSettings settings;
    TextGenerator generator;
};

TEST_F(TextGeneratorTest, OneLineSitsLeftCentredOrRightInItsRectangle) {
    const float width = Advance(U'H') + Advance(U'i');
    ASSERT_GT(width, 0);
    const std::pair<TextAnchor, float> cases[] = {
        {TextAnchor::UpperLeft, 0},
        {TextAnchor::UpperCenter, (200 - width) / 2},
        {TextAnchor::UpperRight, 200 - width},
    };
    for (const auto& [anchor, start] : cases) {
        settings.alignment = anchor;
        ASSERT_TRUE(generator.Populate(u"Hi", settings));
        // Two characters and the end, four corners each.
        ASSERT_EQ(generator.CharacterCount(), 3);
        ASSERT_EQ(generator.Verts().size(), 12u);
        const auto& characters = generator.Characters();
        EXPECT_NEAR(characters[0].cursorPos.x, start, kNear);
        EXPECT_NEAR(characters[1].cursorPos.x, start + Advance(U'H'), kNear);
        // The end entry holds the pen position after the last glyph, which makes it a measure of
        // the whole line.
        EXPECT_NEAR(characters[2].cursorPos.x, start + width, kNear);
        // A character's cursor y is the top of its line, not the baseline. The baseline lies one
        // ascent lower, and the glyph's top is measured up from there.
        EXPECT_NEAR(characters[0].cursorPos.y, 100, kNear);
        const Glyph& h = s_font->GetGlyph(U'H', kSize);
        const TextVertex& topLeft = generator.Verts()[0];
        EXPECT_NEAR(topLeft.position.x, start + h.left, kNear);
        EXPECT_NEAR(topLeft.position.y, 100 - s_font->Metrics(kSize).ascent + h.top, kNear);
        EXPECT_NEAR(QuadWidth(0), static_cast<float>(h.width), kNear);
        ASSERT_EQ(generator.Lines().size(), 1u);
        EXPECT_NEAR(generator.Lines()[0].topY, 100, kNear);
        EXPECT_NEAR(generator.Lines()[0].height, LineHeight(), kNear);
    }
}

TEST_F(TextGeneratorTest, TheLinesSitAtTheTopMiddleOrBottom) {
    // One letter too narrow for the text, which forces the two lines that the block height counts
    // on.
    settings.generationExtents.x = Advances(u"aaa bb");
    const float block = 2 * LineHeight();
    // The anchors mix left, centre and right on purpose: the horizontal part must not affect topY.
    // With a block 50 high, the first line would start at 100, 75 and 50.
    const std::pair<TextAnchor, float> cases[] = {
        {TextAnchor::UpperRight, 100},
        {TextAnchor::MiddleLeft, 100 - (100 - block) / 2},
        {TextAnchor::LowerCenter, block},
    };
    for (const auto& [anchor, top] : cases) {
        settings.alignment = anchor;
        ASSERT_TRUE(generator.Populate(u"aaa bbb", settings));
        ASSERT_EQ(generator.Lines().size(), 2u);
        EXPECT_NEAR(generator.Lines()[0].topY, top, kNear);
        EXPECT_NEAR(generator.Lines()[1].topY, top - LineHeight(), kNear);
    }
}

TEST_F(TextGeneratorTest, ALineBreaksBeforeTheWordThatWouldPassTheWidth) {
    // "aaa b" fits, "aaa bbb" does not: the whole word moves down.
    settings.generationExtents.x = Advances(u"aaa bb");
    settings.lineSpacing = 1.5f;
    ASSERT_TRUE(generator.Populate(u"aaa bbb", settings));
    ASSERT_EQ(generator.Lines().size(), 2u);
    // The space at index 3 stays on the first line, so the second starts with the b at index 4.
    EXPECT_EQ(generator.Lines()[1].startCharIdx, 4);
    EXPECT_NEAR(generator.Lines()[1].topY, 100 - 1.5f * LineHeight(), kNear);
    EXPECT_NEAR(generator.Characters()[4].cursorPos.x, 0, kNear);
    EXPECT_NEAR(generator.Characters()[4].cursorPos.y, 100 - 1.5f * LineHeight(), kNear);
    EXPECT_EQ(generator.CharacterCountVisible(), 7);

    // The preferred width ignores the wrapping width and measures the text on one line, while the
    // preferred height does wrap. Spacing scales only the step between lines: 1.5 heights down to
    // the second line plus 1 for that line itself.
    EXPECT_NEAR(generator.GetPreferredWidth("aaa bbb", settings), Advances(u"aaa bbb"), kNear);
    EXPECT_NEAR(generator.GetPreferredHeight("aaa bbb", settings), 2.5f * LineHeight(), kNear);

    // A word wider than the line is cut where it passes.
    settings.generationExtents.x = 2.5f * Advance(U'a');
    // Two letters fit in 2.5 advances and a third would not, so five letters split 2, 2 and 1.
    ASSERT_TRUE(generator.Populate(u"aaaaa", settings));
    ASSERT_EQ(generator.Lines().size(), 3u);
    EXPECT_EQ(generator.Lines()[1].startCharIdx, 2);
    EXPECT_EQ(generator.Lines()[2].startCharIdx, 4);
}

TEST_F(TextGeneratorTest, LinesThatDoNotFitTheHeightAreCutOff) {
    // One pixel more than a single line, so the second line does not fit.
    settings.generationExtents = {Advances(u"aaa bb"), LineHeight() + 1};
    ASSERT_TRUE(generator.Populate(u"aaa bbb", settings));
    ASSERT_EQ(generator.Lines().size(), 1u);
    // The three letters and the space of the first line count as visible. The cut-off units still
    // keep their entries: 7 units and the end make 8.
    EXPECT_EQ(generator.CharacterCountVisible(), 4);
    EXPECT_EQ(generator.CharacterCount(), 8);
    // A cut-off glyph draws nothing.
    EXPECT_EQ(QuadWidth(5), 0);

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate(u"aaa bbb", settings));
    EXPECT_EQ(generator.Lines().size(), 2u);
    EXPECT_EQ(generator.CharacterCountVisible(), 7);
}

TEST_F(TextGeneratorTest, IdeographsAreOneUnitEachAndBreakAnywhere) {
    ASSERT_TRUE(s_font->HasGlyph(U'你'));
    // Exactly three advances wide: a character that ends right at the edge still fits, and the
    // fourth wraps though no space precedes it.
    settings.generationExtents.x = Advance(U'你') + Advance(U'好') + Advance(U'世');
    ASSERT_TRUE(generator.Populate("你好世界", settings));
    ASSERT_EQ(generator.CharacterCount(), 5);
    ASSERT_EQ(generator.Lines().size(), 2u);
    EXPECT_EQ(generator.Lines()[1].startCharIdx, 3);

    const Glyph& glyph = s_font->GetGlyph(U'你', kSize);
    ASSERT_TRUE(glyph.inAtlas);
    ASSERT_GT(glyph.width, 0);
    ASSERT_GT(glyph.height, 0);
    const Texture& atlas = s_font->Atlas();
    // Counts the pixels with a non-zero alpha, the fourth byte of each, to show that the glyph was
    // really drawn into its place in the atlas.
    int32_t inked = 0;
    for (int32_t y = glyph.atlasY; y < glyph.atlasY + glyph.height; ++y) {
        for (int32_t x = glyph.atlasX; x < glyph.atlasX + glyph.width; ++x)
            inked +=
                atlas.pixels[(static_cast<size_t>(y) * atlas.width + x) * Texture::kBytesPerPixel + 3] > 0;
    }
    EXPECT_GT(inked, 0);

    const auto& verts = generator.Verts();
    // v grows with the atlas row, so the top left vertex takes the glyph's first row and vertex 2,
    // the bottom right, the row just past its last.
    EXPECT_NEAR(verts[0].uv.x, static_cast<float>(glyph.atlasX) / atlas.width, 1e-6f);
    EXPECT_NEAR(verts[0].uv.y, static_cast<float>(glyph.atlasY) / atlas.height, 1e-6f);
    EXPECT_NEAR(verts[2].uv.x, static_cast<float>(glyph.atlasX + glyph.width) / atlas.width, 1e-6f);
    EXPECT_NEAR(verts[2].uv.y, static_cast<float>(glyph.atlasY + glyph.height) / atlas.height, 1e-6f);
    EXPECT_NEAR(verts[0].position.y - verts[3].position.y, static_cast<float>(glyph.height), kNear);
}

TEST_F(TextGeneratorTest, ASurrogatePairCountsTwoUnitsAndDrawsOnce) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \x80 escape.
    ASSERT_TRUE(
        generator.Populate("a\xF0\x9F\x98\x80"
                           "b",
                           settings));
    // a, the two halves of U+1F600, b and the end.
    ASSERT_EQ(generator.CharacterCount(), 5);
    const auto& characters = generator.Characters();
    // Index 3 is the b, so the pair before it has moved the pen by one advance, not two.
    EXPECT_NEAR(characters[3].cursorPos.x, Advance(U'a') + Advance(0x1F600), kNear);
    EXPECT_EQ(QuadWidth(2), 0);

    // A surrogate without its partner, and broken UTF-8, show the replacement character.
    EXPECT_EQ(ToUtf16("x\xFF"), u"x\uFFFD");
    ASSERT_TRUE(generator.Populate(std::u16string_view(u"\xD800z", 2), settings));
    EXPECT_NEAR(generator.Characters()[1].cursorPos.x, Advance(0xFFFD), kNear);
}

TEST_F(TextGeneratorTest, ColourTagsColourWhatTheyEncloseAndTakeNoRoom) {
    settings.color = {1, 1, 1, 0.5f};
    // Units: a 0, the tag 1..15, b 16, c 17, the closing tag 18..25, d 26.
    ASSERT_TRUE(generator.Populate("a<color=#ff000080>bc</color>d", settings));
    const Color white{1, 1, 1, 0.5f};
    // The tag's alpha multiplies that of the settings: 0x80 is 128, and 0.5 * 128 / 255 is about
    // 0.251. The colours are compared exactly, so the order of this arithmetic matters.
    const Color red{1, 0, 0, 0.5f * 128 / 255};
    EXPECT_EQ(VertexColor(0), white);
    EXPECT_EQ(VertexColor(16), red);
    EXPECT_EQ(VertexColor(17), red);
    // The last corner is checked as well, since VertexColor reads only the first.
    EXPECT_EQ(generator.Verts()[17 * 4 + 3].color, red);
    EXPECT_EQ(VertexColor(26), white);
    EXPECT_EQ(QuadWidth(1), 0);
    EXPECT_NEAR(generator.Characters()[16].cursorPos.x, Advance(U'a'), kNear);
    EXPECT_NEAR(generator.Characters()[26].cursorPos.x, Advances(u"abc"), kNear);

    settings.color = {1, 1, 1, 1};
    // x 15, y 31, z 40.
    ASSERT_TRUE(generator.Populate("<color=#00ff00>x<color=#0000FF>y</color>z</color>", settings));
    // Closing the inner tag returns to the enclosing colour, so z is green again rather than the
    // white of the settings.
    EXPECT_EQ(VertexColor(15), (Color{0, 1, 0, 1}));
    EXPECT_EQ(VertexColor(31), (Color{0, 0, 1, 1}));
    EXPECT_EQ(VertexColor(40), (Color{0, 1, 0, 1}));
}

TEST_F(TextGeneratorTest, MalformedOrUnpairedTagsAreShownAsText) {
    // In turn: too few digits, no closing tag, no opening tag, digits that are not hex, and no
    // closing bracket.
    const std::u16string_view cases[] = {u"<color=#ff00>a</color>", u"<color=#ff0000>a", u"a</color>",
                                         u"<color=#gg0000>a</color>", u"<color=#ff0000 a</color>"};
    // On one line, so that the end sits after every unit.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    for (const std::u16string_view text : cases) {
        ASSERT_TRUE(generator.Populate(text, settings));
        // Each unit of the broken tags takes its full advance, in contrast to valid tags, which
        // take none.
        EXPECT_NEAR(generator.Characters().back().cursorPos.x, Advances(text), kNear);
        EXPECT_EQ(VertexColor(0), (Color{1, 1, 1, 1}));
    }
    settings.richText = false;
    ASSERT_TRUE(generator.Populate(u"<color=#ff0000>a</color>", settings));
    EXPECT_NEAR(generator.Characters().back().cursorPos.x, Advances(u"<color=#ff0000>a</color>"), kNear);
    EXPECT_EQ(VertexColor(15), (Color{1, 1, 1, 1}));
}

TEST_F(TextGeneratorTest, AFullAtlasLeavesFurtherGlyphsBlank) {
    // A font of its own, so that filling the atlas leaves no blank glyphs in the one the other
    // tests share.
    auto font = Font::FromFile(kFontPath);
    ASSERT_NE(font, nullptr);
    // Ideographs at the largest size take about 256 × 256 pixels each, so some 28 fill the largest atlas.
    int32_t drawn = 0;
    int32_t blank = 0;
    for (char32_t c = U'一'; c < U'一' + 100; ++c)
        (font->GetGlyph(c, Font::kMaxPixelSize).inAtlas ? drawn : blank) += 1;
    // Only the presence of both kinds is checked, as the exact split depends on the glyphs' sizes.
    EXPECT_GT(drawn, 0);
    EXPECT_GT(blank, 0);
    // The width stays fixed; the atlas grows in height alone and stops at its maximum.
    EXPECT_EQ(font->Atlas().width, Font::kAtlasWidth);
    EXPECT_EQ(font->Atlas().height, Font::kMaxAtlasHeight);
    EXPECT_EQ(font->Atlas().pixels.size(),
              static_cast<size_t>(Font::kAtlasWidth) * Font::kMaxAtlasHeight * Texture::kBytesPerPixel);
    // Growing from 256 to 2048 rows is three doublings.
    EXPECT_EQ(font->AtlasVersion(), 3);
}

TEST_F(TextGeneratorTest, DataThatHoldsNoFontGivesNoFont) {
    // Failure is reported as a null pointer, which is also what SetUp tests for.
    EXPECT_EQ(Font::FromBytes(Bytes{1, 2, 3, 4}), nullptr);
    EXPECT_EQ(Font::FromBytes(Bytes{}), nullptr);
    EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
}

TEST_F(TextGeneratorTest, AnEmptyTextHasOnlyItsEnd) {
    ASSERT_TRUE(generator.Populate("", settings));
    EXPECT_EQ(generator.CharacterCount(), 1);
    EXPECT_EQ(generator.Verts().size(), 4u);
    EXPECT_EQ(generator.CharacterCountVisible(), 0);
    // An empty text still has a line for its end to sit on, yet its preferred size is zero both
    // ways.
    ASSERT_EQ(generator.Lines().size(), 1u);
    EXPECT_EQ(generator.Lines()[0].startCharIdx, 0);
    EXPECT_EQ(generator.GetPreferredWidth("", settings), 0);
    EXPECT_EQ(generator.GetPreferredHeight("", settings), 0);

    // The generator still holds the four vertices of the empty text, so finding none afterwards
    // shows that a failed Populate clears the earlier result.
    settings.font = nullptr;
    EXPECT_FALSE(generator.Populate("a", settings));
    EXPECT_TRUE(generator.Verts().empty());
}

}  // namespace
}  // namespace Zorlo::Engine
