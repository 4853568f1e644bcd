/*
 * Checks the text component and its helpers with a real font: cutting with an ellipsis, greying,
 * showing a text by content id and measuring. The fixture reads the font from disk, and Text()
 * sizes each label from that font's own metrics, so expected cuts are counted in ideographs and
 * not in pixels. The one test that needs the package fills it before it calls Start().
 */
#include "assets/AssetsFixture.h"
#include "engine/base/Files.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "framework/core/text/Utf.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "ui/InterfaceTypes.h"
#include "ui/TextExt.h"
#include "ui/UIExtend.h"

namespace Zorlo::Testing {
namespace {

using Engine::Color;
using Engine::SceneObject;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int32_t kFontSize = 20;

class TextExtTest : public AssetsFixture {
protected:
    TextExtTest() : m_font(Engine::Font::FromFile(kFontFile)) {}

    /// A text one line high and wide enough for `fits` ideographs of the font at its size.
    UI::TextExt& Text(int32_t fits) {
        SceneObject& object = SceneObject::CreateWith<Engine::RectTransform>("label");
        const float advance = m_font->GetGlyph(U'城', kFontSize).advance;
        const float lineHeight = m_font->Metrics(kFontSize).Height();
        // The half advance of slack lets the last ideograph fit without room for another: at an
        // advance of 20, ten need 200, the box is 210 wide and an eleventh would need 220.
        static_cast<Engine::RectTransform&>(object.GetTransform())
            .SetSizeDelta({advance * static_cast<float>(fits) + advance / 2, lineHeight * 1.5f});
        auto& text = object.AddComponent<UI::TextExt>();
        text.font = m_font.get();
        text.fontSize = kFontSize;
        return text;
    }

    // Consecutive code units from 一 on, all different, so a result shows which characters were
    // kept and not only how many.
    static std::string Ideographs(int count) {
        std::u16string units;
        for (int i = 0; i < count; ++i)
            units += static_cast<char16_t>(u'一' + i);
        return Utf::ToUtf8(units);
    }

    // Owns the font. The labels get only a raw pointer to it.
    std::unique_ptr<Engine::Font> m_font;
};

TEST_F(TextExtTest, AnEllipsisTakesTheLastVisibleUnit) {
    UI::TextExt& text = Text(10);
    // Ten fit, so the tenth gives way to the mark and nine stay.
    text.SetTextWithEllipsis(Ideographs(14));
    EXPECT_EQ(text.text, Ideographs(9) + "…");
    text.SetTextWithEllipsis(Ideographs(10));
    EXPECT_EQ(text.text, Ideographs(10));
    text.SetTextWithEllipsis("");
    EXPECT_EQ(text.text, "");

    UI::UIExtend::WrapWithEllipsis(text, Ideographs(14));
    EXPECT_EQ(text.text, Ideographs(9) + "...");
    // Where nothing fits, only the dots are left.
    static_cast<Engine::RectTransform&>(text.GetTransform()).SetSizeDelta({100, 1});
    UI::UIExtend::WrapWithEllipsis(text, Ideographs(3));
    EXPECT_EQ(text.text, "...");
    // The value of the ellipsis component shows whole then.
    text.SetTextWithEllipsis(Ideographs(3));
    EXPECT_EQ(text.text, Ideographs(3));
}

TEST_F(TextExtTest, AnEllipsisNeverSplitsACharacterBeyondTheBasicPlane) {
    // The emoji is a surrogate pair in units 2 and 3. A cut after three units would part it, so it
    // is left out; four units take it whole.
    EXPECT_EQ(UI::FirstUnits(u"ab😀c", 3), "ab");
    EXPECT_EQ(UI::FirstUnits(u"ab😀c", 4), "ab😀");
    EXPECT_EQ(UI::FirstUnits(u"ab", -1), "");
}

TEST_F(TextExtTest, GreyingTwiceAndBackRestoresTheColours) {
    UI::TextExt& text = Text(10);
    auto& shadow = text.Owner().AddComponent<Engine::Shadow>();
    text.color = {0.9f, 0.3f, 0.0f, 0.5f};
    shadow.effectColor = {0.0f, 0.0f, 0.6f, 0.8f};

    text.SetGray(true);
    // Grey is the mean of the three channels with alpha set to 1: (0.9 + 0.3 + 0) / 3 = 0.4, and
    // 0.6 / 3 = 0.2 for the shadow.
    EXPECT_EQ(text.color, (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(shadow.effectColor, (Color{0.2f, 0.2f, 0.2f, 1}));
    // The second greying must not save the grey as the colour to go back to.
    text.SetGray(true);
    text.SetGray(false);
    EXPECT_EQ(text.color, (Color{0.9f, 0.3f, 0.0f, 0.5f}));
    EXPECT_EQ(shadow.effectColor, (Color{0.0f, 0.0f, 0.6f, 0.8f}));
}

TEST_F(TextExtTest, ATemplatesTextShowsItsContentIdAndTheSharedFontLoadsOnce) {
    LoadLanguage(R"(CfgUITextList { Id: 77 Text: "Barracks" })");
    UI::RegisterInterfaceTypes();
    Package("ui.asset", {{"uisystem/Font/MSYH.ttf", std::string(AsText(Files::Read(kFontFile)))},
                         {"ui/Label.template", R"({"components": [{"type": "TextExt", "ContentId": 77}]})"}});
    Start();

    const Handle<SceneObject> label = Assets().LoadAsset<SceneObject>("ui/Label.template");
    ASSERT_TRUE(label);
    UI::TextExt& text = *Engine::Instantiate(*label).GetComponent<UI::TextExt>();
    EXPECT_EQ(text.text, "Barracks");

    EXPECT_EQ(UI::TextExt::GlobalFont(), nullptr);
    text.ChangeFont();
    ASSERT_NE(UI::TextExt::GlobalFont(), nullptr);
    EXPECT_EQ(text.font, UI::TextExt::GlobalFont());
    auto& other = SceneObject::Create("other").AddComponent<UI::TextExt>();
    other.ChangeFont();
    EXPECT_EQ(other.font, text.font);
}

TEST_F(TextExtTest, ATextsLengthIsTheAdvanceOfItsCharactersWithoutTags) {
    UI::TextExt& text = Text(10);
    text.text = "<color=#ff0000>" + Ideographs(3) + "</color>";
    const float advance = m_font->GetGlyph(U'一', kFontSize).advance;
    // One advance is rounded and then tripled: 20.4 would give 60, where rounding the sum would
    // give 61.
    EXPECT_EQ(UI::UIExtend::CalculateLengthOfText(text), static_cast<int32_t>(std::lround(advance)) * 3);
    EXPECT_EQ(UI::UIExtend::CalculateLengthOfText(text, "<b></b>"), 0);
    EXPECT_EQ(UI::UIExtend::CalculateLengthOfText({}, "abc"), 0);
}

}  // namespace
}  // namespace Zorlo::Testing
