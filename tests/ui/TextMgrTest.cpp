/*
 * Checks how numbered rows of the language tables become finished strings, through TextMgr,
 * ColdText, TextConverter and CompositeFormat. A flag can pick one of the variants parted by ^,
 * typed placeholders such as {num-0} take their arguments, and the numbered items such as {0} are
 * then formatted. TextMgr and ColdText differ in two ways: only TextMgr looks up texts for the id
 * kinds, and it fills a missing item with an empty text and logs it, where ColdText throws. Many
 * tests run both on the same row to pin down where they agree.
 */
#include <any>
#include <vector>

#include "config/proto/Language.pb.h"
#include "engine/base/Errors.h"
#include "framework/core/facades/GameConst.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "ui/ColdText.h"
#include "ui/TextConverter.h"
#include "ui/TextMgr.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Args = std::vector<std::any>;

class TextMgrTest : public FrameworkTest {
protected:
    TextMgrTest() {
        // Ids are counted per table: 1 and 2 name a UI text and also a resource. The test for
        // missing rows relies on 0, 5 and 6 being in no table, and the one for resource paths on
        // there being no resource 3.
        LoadLanguage(R"(
            CfgUITextList { Id: 1 Text: "Win^Lose^Draw" }
            CfgUITextList { Id: 2 Text: "{num-0} soldiers within {time-1}" }
            CfgUITextList { Id: 1001 Text: "Castle" }
            CfgUITextList { Id: 1002 Text: "{idui-0} {0}" }
            CfgUITextList { Id: 1003 Text: "Hello {text-0}!" }
            CfgUITextList { Id: 1004 Text: "{text-2}" }
            CfgUITextList { Id: 1005 Text: "{abc-0}" }
            CfgUITextList { Id: 1006 Text: "{0} and {1}" }
            CfgUITextList { Id: 1007 Text: "{idsys-0}" }
            CfgUITextList { Id: 1008 Text: "{{1}} {text-0}" }
            CfgSysTextList { Id: 7 Text: "Gold {0}" }
            CfgNoticeList { Id: 3 Text: "Shield^Sword" }
            CfgNotifyList { Id: 4 Title: "Ready" Content: "Your army is back" }
            CfgResourceList { Id: 1 Path: "ignored" Name: "HeroCard.template" }
            CfgResourceList { Id: 2 Path: "ignored" Name: "btn_ok.png" }
        )");
    }

    static TextMgr& Texts() { return TextMgr::instance(); }

    // Taking the errors empties the log, so each call returns only what was logged since the last
    // one.
    std::vector<std::string> Errors() { return m_log.TakeErrors(); }
};

TEST_F(TextMgrTest, AFlagPicksOneVariantAndOneOutOfRangeKeepsTheWholeText) {
    struct Case {
        int32_t flag;
        std::string text;
        bool logged;
    };
    // A flag of -1 asks for the whole text and logs nothing. A flag of 3 is one past the last
    // variant: the text is the same, but each of the two calls logs an error.
    for (const Case& c : {Case{0, "Win", false}, Case{1, "Lose", false}, Case{2, "Draw", false},
                          Case{3, "Win^Lose^Draw", true}, Case{-1, "Win^Lose^Draw", false}}) {
        EXPECT_EQ(Texts().GetUIText(1, c.flag, {}), c.text) << c.flag;
        EXPECT_EQ(ColdText::GetUIText(1, c.flag, {}), c.text) << c.flag;
        const auto errors = Errors();
        if (c.logged)
            EXPECT_THAT(errors, ElementsAre(HasSubstr("GetUIText error,flag is out of text range"),
                                            HasSubstr("GetUIText error,flag is out of text range")));
        else
            EXPECT_THAT(errors, IsEmpty()) << c.flag;
    }
    EXPECT_EQ(Texts().GetNoticText(3, 1, {}), "Sword");
}

TEST_F(TextMgrTest, TypedPlaceholdersTakeTheirArgumentsByPosition) {
    // The number after the dash is the position in the whole argument list and not a count per
    // kind: {num-0} takes the first argument and {time-1} the second.
    const Args args{std::string("50"), std::string("3 min")};
    EXPECT_EQ(Texts().GetUIText(2, -1, args), "50 soldiers within 3 min");
    EXPECT_EQ(ColdText::GetUIText(2, -1, args), "50 soldiers within 3 min");
    // A pass-through kind takes only a text.
    EXPECT_THROW(Texts().GetUIText(2, -1, Args{50, std::string("3 min")}), CastError);
}

TEST_F(TextMgrTest, IdKindsLookTheirTextUpOnlyInTextMgr) {
    // The argument serves twice: {idui-0} reads 1001 as the id of "Castle", and {0} then prints
    // the number itself.
    EXPECT_EQ(Texts().GetUIText(1002, -1, Args{1001}), "Castle 1001");
    // The text that was looked up is formatted too: row 7 is "Gold {0}", and its item takes the
    // same argument, 7.
    EXPECT_EQ(Texts().GetUIText(1007, -1, Args{7}), "Gold 7");
    // In ColdText the id kinds pass a text through like the others, so a number fails the cast and
    // a text goes in as it is.
    EXPECT_THROW(ColdText::GetUIText(1002, -1, Args{1001}), CastError);
    EXPECT_EQ(ColdText::GetUIText(1002, -1, Args{std::string("1001")}), "1001 1001");
}

TEST_F(TextMgrTest, APlaceholderThatCannotBeFilledIsLoggedAndThenFailsTheFormatting) {
    struct Case {
        int32_t id;
        std::string logged;
    };
    // Row 1004 asks for the third of two arguments, and row 1005 names a kind that does not exist.
    // The log entry is written before the throw, so both can be seen.
    for (const Case& c :
         {Case{1004, "text index is out of args range"}, Case{1005, "text type not exists"}}) {
        const Args args{std::string("a"), std::string("b")};
        EXPECT_THROW(Texts().GetUIText(c.id, -1, args), UI::FormatError);
        EXPECT_THROW(ColdText::GetUIText(c.id, -1, args), UI::FormatError);
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr(c.logged), HasSubstr(c.logged)));
    }
}

TEST_F(TextMgrTest, FormatSafeFillsMissingArgumentsWithEmptyTexts) {
    // Two of the three items have no argument, yet the whole text is logged once and not once per
    // item.
    EXPECT_EQ(Texts().FormatSafe("[{0}|{2}|{1}]", Args{std::string("a")}), "[a||]");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("format set error!!![{0}|{2}|{1}]")));

    EXPECT_EQ(Texts().FormatSafe("no items", {}), "no items");
    EXPECT_THAT(Errors(), IsEmpty());

    // An item between doubled braces still counts, in a text of the table as well; an argument's never do.
    EXPECT_EQ(Texts().FormatSafe("{{0}} stays", {}), "{0} stays");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("format set error!!!{{0}} stays")));
    // Braces of an argument are doubled before the formatting and come out single again. The log
    // shows the text in between, hence {{5}} there and {5} in the result.
    EXPECT_EQ(Texts().GetUIText(1008, -1, Args{std::string("{5}")}), "{1} {5}");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("format set error!!!{{1}} {{5}}")));

    // A huge index in a text is filled like any other; nothing is made for the indexes below it.
    EXPECT_EQ(Texts().FormatSafe("x{2000000000}y", Args{1}), "xy");
    // Empties the log, so that the next check sees only its own entry.
    Errors();

    EXPECT_EQ(Texts().GetUIText(1006, -1, Args{std::string("A")}), "A and ");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("format set error!!!")));
    EXPECT_THROW(ColdText::GetUIText(1006, -1, Args{std::string("A")}), UI::FormatError);
}

TEST_F(TextMgrTest, ArgumentsGoInLiterallyWhateverBracesTheyHold) {
    // Unbalanced braces, items and doubled braces must all come out as they went in. The log stays
    // empty too, so what looks like an item in an argument is not counted as a missing one.
    for (const std::string name : {"a{b", "{2000000000}", "}{", "{0}", "{{"}) {
        const Args args{name};
        EXPECT_EQ(Texts().GetUIText(1003, -1, args), "Hello " + name + "!");
        EXPECT_EQ(ColdText::GetUIText(1003, -1, args), "Hello " + name + "!");
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(TextMgrTest, MissingRowsAreLoggedAndGiveNothing) {
    EXPECT_EQ(Texts().GetUIText(5), "");
    EXPECT_EQ(Texts().GetUIText(5, 0, Args{1}), "");
    EXPECT_EQ(Texts().GetNoticText(5), "");
    EXPECT_EQ(Texts().GetSysText(5, 0, {}), "");
    EXPECT_EQ(Texts().GetNotify(5), nullptr);
    // The closing brace in these messages is the full-width ｝, and a match needs exactly that
    // character.
    EXPECT_THAT(Errors(),
                ElementsAre(HasSubstr("UIText id{5｝ not found!"), HasSubstr("UIText id{5｝ not found!"),
                            HasSubstr("NoticText id{5｝ not found!"), HasSubstr("SysText id{5｝ not found!"),
                            HasSubstr("Notify id{5｝ not found!")));

    EXPECT_EQ(ColdText::GetUIText(5), "");
    EXPECT_EQ(ColdText::GetNoticText(6, 0, {}), "");
    EXPECT_EQ(ColdText::GetSysText(0), "");
    EXPECT_EQ(ColdText::GetSysText(0, -1, {}), "");
    // Four calls leave three entries, as id 0 is asked for twice and logged once. These messages
    // do not name the table, unlike those of TextMgr.
    EXPECT_THAT(Errors(),
                ElementsAre(HasSubstr("Text id{5｝ not found!"), HasSubstr("Text id{6｝ not found!"),
                            HasSubstr("Text id{0｝ not found!")));

    ASSERT_NE(Texts().GetNotify(4), nullptr);
    EXPECT_EQ(Texts().GetNotify(4)->content(), "Your army is back");
}

TEST_F(TextMgrTest, LanguageResourcesLieInTheLanguagesFolder) {
    GameConst::Current().LANGUAGE_RES_PATH = "uisystem/International/en/";
    // The path is built from the row's Name and not from its Path. The picture goes into the atlas
    // folder below the language's folder, the template directly into the language's folder.
    EXPECT_EQ(TextMgr::GetLanguageResPath(1), "uisystem/International/en/HeroCard.template");
    EXPECT_EQ(TextMgr::GetLanguageResPath(2), "uisystem/International/en/atlas/btn_ok.png");
    EXPECT_EQ(TextMgr::GetLanguageResPath(3), "");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("can't find CfgResource by id = 3")));
}

// The placeholders are found in texts of any script, and the texts around them are kept byte for byte:
// a kind or an index in another script is read as a placeholder too, and a malformed byte parts nothing.
TEST_F(TextMgrTest, PlaceholdersAreFoundInWholeTextsOfAnyScript) {
    const UI::TextConverter converter(UI::TextConverter::MakeParsers({}), UI::TextConverter::Finish::Safe);
    struct Case {
        std::string text;
        std::string result;  ///< Empty where the formatting fails.
        std::string logged;  ///< Empty where nothing is logged.
    };
    const Args args{std::string("a"), std::string("勇士")};
    // A blank inside the braces makes the text no placeholder: nothing is logged, and the
    // formatting throws. An index holding a digit outside ASCII counts as 0, so both {num-٣} and
    // {num-1٣} give the first argument, "a". An unknown kind is logged before the throw.
    const std::vector<Case> cases = {
        {"金币{num-0}枚，{text-1}!", "金币a枚，勇士!", ""},
        {"{num-0}{text-1}{num-00}", "a勇士a", ""},
        {"{a{num-0} {{}}", "", ""},
        {"{ num-0}", "", ""},
        {"{num-0 }{{num-1}}", "", ""},
        {"\xff{num-0}\xc3{text-1}\xe4\xb8",
         "\xff"
         "a\xc3勇士\xe4\xb8",
         ""},
        {"{num-\u0663}|{num-1\u0663}", "a|a", ""},
        {"{数-0}", "", "text type not exists"},
        {"{num数-0} {num-0}", "", "text type not exists"},
        {"{num_x-1}", "", "text type not exists"},
        {"{text-2}", "", "text index is out of args range"},
        {"城{num-0}{2} {1}", "城a 勇士", "format set error!!!城a{2} {1}"},
        {"{{3}}{num-0}", "{3}a", "format set error!!!{{3}}a"},
    };
    for (const Case& c : cases) {
        if (c.result.empty())
            EXPECT_THROW(converter.Convert(c.text, -1, args), UI::FormatError) << c.text;
        else
            EXPECT_EQ(converter.Convert(c.text, -1, args), c.result) << c.text;
        const auto errors = Errors();
        if (c.logged.empty())
            EXPECT_THAT(errors, IsEmpty()) << c.text;
        else
            EXPECT_THAT(errors, ElementsAre(HasSubstr(c.logged))) << c.text;
    }
}

TEST(CompositeFormatTest, FollowsTheStandardCompositeRules) {
    struct Case {
        std::string format;
        Args args;
        std::string result;
    };
    // A positive width pads on the left and a negative one on the right, counted in characters and
    // not in bytes: 城市 in a width of 3 gets one blank. D2 counts digits without the sign, so -5
    // becomes -05. P1 multiplies by 100, so 0.125 becomes 12.5 %.
    const std::vector<Case> cases = {
        {"{0,5}|{0,-5}|", {std::string("ab")}, "   ab|ab   |"},
        {"{0,3}", {std::string("城市")}, " 城市"},
        {"{{x}} {0}", {true}, "{x} True"},
        {"{0:D3} {1:X} {2:x4}", {7, 255, 255}, "007 FF 00ff"},
        {"{0:D2}", {-5}, "-05"},
        {"{0:N1} {0:F0} {1}", {1234.56, 2.5}, "1,234.6 1235 2.5"},
        {"{0:P1}", {0.125}, "12.5 %"},
        {"{0:Q} {1}",
         {std::string("text ignores its format"), int64_t{-9000000000}},
         "text ignores its format -9000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::CompositeFormat(c.format, c.args), c.result) << c.format;

    // There is one argument, so {1} lies past the end. {0:Q} fails here because the argument is a
    // number; a text ignores its format, as above.
    for (const std::string bad : {"}", "{", "{0", "{x}", "{1}", "{0,1000000}", "{0:Q}", "{99999999999999}"})
        EXPECT_THROW(UI::CompositeFormat(bad, Args{5}), UI::FormatError) << bad;
}

}  // namespace
}  // namespace Zorlo::Testing
