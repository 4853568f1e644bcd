#include <optional>

#include "assets/AssetsFixture.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/text/Utf.h"
#include "ui/SensitiveWordMgr.h"
#include "ui/SensitiveWordsFilter.h"

namespace Zorlo::Testing {
namespace {

using UI::SensitiveWordsFilter;

SensitiveWordsFilter FilterOf(std::string_view list) { return SensitiveWordsFilter(AsBytes(list)); }

/// What a player's input becomes with that list, masked by '*'.
std::string Filtered(std::string_view list, const std::string& input) {
    return SensitiveWordMgr::Filter(FilterOf(list), input, u'*');
}

struct FilterCase {
    const char* what;
    std::string input;
    std::string expected;
};

// A three-letter word and a one-letter word.
constexpr std::string_view kList = "abc、x";

TEST(SensitiveWordsFilterTest, MasksTheFirstWordFoundAndPassesTheRestAsTheyCame) {
    const FilterCase cases[] = {
        {"a long word in the middle", "qqabcqq", "qq***qq"},
        {"a one-letter word at the start is taken out", "x1", ""},
        {"a one-letter word further on is masked", "qx", "q*"},
        {"only the first word found is masked", "qxqabc", "q*qabc"},
        {"every occurrence of a long word", "abcqabc", "***q***"},
        {"nothing found: blanks and digits stay", "hi 12 there!", "hi 12 there!"},
        {"a word stands out once the blanks go", "a b c", "***"},
        {"the marks between letters go too", "a~!@#$%^&*()b\tc", "***"},
        {"a word at the very end", "qqqqabc", "qqqq***"},
    };
    for (const FilterCase& each : cases)
        EXPECT_EQ(Filtered(kList, each.input), each.expected) << each.what;
}

// Indexes count UTF-16 units: a character beyond U+FFFF is two of them, and so two masks.
TEST(SensitiveWordsFilterTest, WordsOfChineseAndOfCharactersBeyondTheBasicPlaneAreMaskedUnitByUnit) {
    const std::string list = "坏蛋、😈、坏";
    EXPECT_EQ(Filtered(list, "你是坏蛋吗"), "你是*蛋吗") << "a one-letter word is tried before longer ones";
    EXPECT_EQ(Filtered("坏蛋", "你是坏蛋吗"), "你是**吗");
    EXPECT_EQ(Filtered(list, "好😈"), "好**");
    EXPECT_EQ(Filtered(list, "你坏"), "你*");
    EXPECT_EQ(Filtered(list, "１２你好"), "１２你好")
        << "full-width digits are digits too, but nothing is found";
    EXPECT_EQ(Filtered(list, "坏 １２"), "") << "stripped, the one-letter word is at the start";
}

TEST(SensitiveWordsFilterTest, TheShortestWordAtTheFirstPlaceWinsAndLongWordsUseTheSharedPositionBit) {
    EXPECT_EQ(Filtered("abc、ab", "abc"), "**c");
    EXPECT_EQ(Filtered("abcdefghij", "qqabcdefghijqq"), "qq**********qq");
    EXPECT_EQ(Filtered("abcdefghij", "qqabcdefghiqq"), "qqabcdefghiqq");
    // Places from 7 on share one bit, so "abcdefgjij" passes the tables and only the whole-word lookup
    // tells it apart.
    EXPECT_EQ(Filtered("abcdefghij", "abcdefgjij"), "abcdefgjij");
}

// An empty entry was a word of length 0 and made the shortest length 0, which switched the one-letter
// words off.
TEST(SensitiveWordsFilterTest, EmptyEntriesAreNoWords) {
    for (const std::string_view list : {"abc、x、", "、abc、x", "abc、、x"}) {
        const SensitiveWordsFilter filter = FilterOf(list);
        EXPECT_EQ(filter.minWordLength(), 1) << list;
        EXPECT_EQ(filter.maxWordLength(), 3) << list;
        EXPECT_EQ(SensitiveWordMgr::Filter(filter, "qx", u'*'), "q*") << list;
    }
    EXPECT_FALSE(FilterOf("").HasBadWord(std::string_view("anything")));
    EXPECT_EQ(FilterOf("、").badwords().size(), 2u);
}

// U+FFFF lies past the tables: it starts no word and continues none, in the list or in a text.
TEST(SensitiveWordsFilterTest, TheLastUnitCodeStartsAndContinuesNoWord) {
    const std::u16string list = u"a\uFFFFb、\uFFFF、ab";
    const SensitiveWordsFilter filter(AsBytes(Utf::ToUtf8(list)));
    EXPECT_FALSE(filter.HasBadWord(std::u16string_view(u"\uFFFF")));
    EXPECT_FALSE(filter.HasBadWord(std::u16string_view(u"qa\uFFFFbq")));
    std::u16string text = u"\uFFFFab\uFFFF";
    EXPECT_TRUE(filter.Replace(text, u'#'));
    EXPECT_EQ(text, u"\uFFFF##\uFFFF");
}

TEST(SensitiveWordsFilterTest, MalformedInputIsRepairedBeforeItIsSearched) {
    const SensitiveWordsFilter filter = FilterOf("ab");
    EXPECT_TRUE(
        filter.HasBadWord(std::string_view("\xff"
                                           "ab\xc3")));
    EXPECT_EQ(SensitiveWordMgr::Filter(filter,
                                       "\xff"
                                       "a b",
                                       u'*'),
              "\xEF\xBF\xBD**");
    EXPECT_EQ(SensitiveWordMgr::Filter(filter, "\xff q", u'*'), "\xff q") << "nothing found: as it came";
}

/// The manager loads the packaged list through the asset manager.
class SensitiveWordMgrTest : public AssetsFixture {
protected:
    void TearDown() override { SensitiveWordMgr::instance().OnLogout(); }

    /// The answers to one request, after the frames that its load may take.
    static std::vector<std::string> Request(const std::string& input) {
        auto answers = std::make_shared<std::vector<std::string>>();
        SensitiveWordMgr::instance().ReplaceFilter(
            input, [answers](std::string text) { answers->push_back(std::move(text)); }, u'*');
        for (int frame = 0; frame < 5 && answers->empty(); ++frame)
            StepFrames();
        return *answers;
    }
};

TEST_F(SensitiveWordMgrTest, TheListIsLoadedAtTheFirstRequestKeptAndDroppedAtTheLogout) {
    m_packaged.Write("sensitiveWords.bytes", "abc、x");
    Start();
    EXPECT_THAT(Request("zz abc"), testing::ElementsAre("zz***"));
    ASSERT_TRUE(SensitiveWordMgr::instance().filter());

    // The list stays: a changed file is not read again until the logout.
    m_packaged.Write("sensitiveWords.bytes", "zz");
    EXPECT_THAT(Request("zz abc"), testing::ElementsAre("zz***"));
    SensitiveWordMgr::instance().OnLogout();
    EXPECT_FALSE(SensitiveWordMgr::instance().filter());
    EXPECT_THAT(Request("zz abc"), testing::ElementsAre("**abc"));
}

TEST_F(SensitiveWordMgrTest, WithoutTheListTheFailureIsLoggedAndNoAnswerComes) {
    Start();
    EXPECT_THAT(Request("abc"), testing::IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), testing::Contains(testing::HasSubstr("读取敏感词过滤表失败")));
    EXPECT_FALSE(SensitiveWordMgr::instance().filter());
}

// The chat line of the sample's chat window: Chinese, two emoji tags, a link to (123, 45), and nothing that
// the sample's list forbids.
TEST(SampleWordListTest, TheSampleChatLineComesThroughUnchangedAndAListedWordDoesNot) {
    const std::string packaged = Engine::DeviceFacts().packagedFolder;
    const SensitiveWordsFilter filter(Files::Read(packaged + "/sensitiveWords.bytes"));
    const std::string chatLine = "大家好[#EmojiB_00]城外集合[#EmojiB_01]<a href=123,45>[123,45]</a>";
    EXPECT_EQ(SensitiveWordMgr::Filter(filter, chatLine, u'*'), chatLine);
    EXPECT_GT(filter.badwords().size(), 5u);
    EXPECT_TRUE(filter.HasBadWord(filter.badwords().front()));
}

}  // namespace
}  // namespace Zorlo::Testing
