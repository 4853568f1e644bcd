/*
 * Checks the texts shown for durations, amounts and joined lists, mostly at the values where a
 * unit, a sign or a separator changes.
 */
#include <gmock/gmock.h>

#include "framework/core/containers/XMap.h"
#include "framework/core/text/AmountTexts.h"
#include "framework/core/text/Joining.h"
#include "framework/core/text/TimeTexts.h"
#include "framework/core/text/UITexts.h"

namespace Zorlo::XUtils {
namespace {

using Case = std::pair<int64_t, const char*>;

TEST(TimeTextsTest, AUnitIsUsedOnlyAboveOneOfIt) {
    // Comes before the source is set, because a missing source is what throws.
    EXPECT_THROW(GetTimeShowString(0), NullError);

    // Echoes the id, so each expectation shows both the number and the text chosen for it.
    UITextSource() = [](int32_t id) { return "#" + std::to_string(id); };
    for (const auto& [seconds, text] :
         {Case{3600, "60#30609"}, {3601, "1#30608"}, {86'400, "24#30608"}, {86'401, "1#30607"}})
        EXPECT_EQ(GetTimeShowString(seconds), text);
    EXPECT_EQ(GetRestraintText(3), "#30103");
}

TEST(TimeTextsTest, SplitsADurationIntoClockFields) {
    EXPECT_EQ(GetCostTimesBySeconds(3725), "01:02:05");
    EXPECT_EQ(GetCostTimesBySeconds(86'400), "1天 00:00:00");
    EXPECT_EQ(GetCostTimesBySeconds(-5), "00:00:-05");

    std::array<int32_t, 3> fields{};
    // Hours are not folded into days: 90062 = 25 * 3600 + 62.
    GetHMS(90'062, fields[0], fields[1], fields[2]);
    EXPECT_THAT(fields, testing::ElementsAre(25, 1, 2));

    // The duration is 1 day, 2 h, 3 min and 4 s. HH and MM give totals, 24 + 2 = 26 hours and 26 *
    // 60 + 3 = 1563 minutes, while hh and mm give the remainders. The flag pads to two digits, and
    // the lower-case dd below is copied as it stands.
    EXPECT_EQ(ConvertUtils::FormatTime(93'784, "DD hh HH mm MM ss ss", true), "01 02 26 03 1563 04 04");
    EXPECT_EQ(ConvertUtils::FormatTime(3725, "HH:mm:ss dd", false), "1:2:5 dd");
}

TEST(AmountTextsTest, GroupsDigitsButNotTheSignAndReadsThemBack) {
    // INT64_MIN has no positive counterpart in 64 bits, so its sign cannot be split off by
    // negating it.
    const Case cases[] = {{0, "0"},
                          {123, "123"},
                          {-123, "-123"},
                          {-1234, "-1,234"},
                          {9'876'543, "9,876,543"},
                          {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(GetStringByFormatComma(number), text);
        EXPECT_EQ(GetNumberWithRemoveComma(text), number);
    }
    EXPECT_EQ(GetNumberWithRemoveComma(" +1,2 "), 12);
    // The last text is one above INT64_MAX.
    for (const char* bad : {"", ",", "1.5", "+-1", "9,223,372,036,854,775,808"})
        EXPECT_THROW(GetNumberWithRemoveComma(bad), std::invalid_argument) << bad;
}

TEST(AmountTextsTest, TheShortFormCutsItsDecimal) {
    // Decimals are cut, not rounded, and a zero is dropped: 1299 gives 1.2K, 1099 gives 1K.
    // Exactly 1000 stays plain and exactly a million stays in K.
    const Case cases[] = {
        {-5000, "-5000"},         {1000, "1000"},    {1099, "1K"},        {1299, "1.2K"},
        {1'000'000, "1000K"},     {1'099'999, "1M"}, {1'100'000, "1.1M"}, {10'000'000'001, "10000M"},
        {12'399'000'000, "12.3B"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(ConverNumToStringFormat(amount), text);
}

TEST(JoiningTest, JoinsAtLeastTheFirstItemAndShowsAnAbsentOneAsNothing) {
    const std::vector<std::string> items{"a", "", "c"};
    EXPECT_EQ(JoinString(items, '-', 99), "a--c");
    EXPECT_EQ(JoinString(items, '-', 2), "a-");
    EXPECT_EQ(JoinString(items, '-', -1), "a");
    EXPECT_EQ(JoinString({}, '-', 1), "");

    const std::optional<float> sparse[] = {std::nullopt, 0.1f, 2.0f};
    // An absent item keeps its separator, so positions stay recognisable.
    EXPECT_EQ(ConvertUtils::ArrayToString(sparse, ", "), ", 0.1, 2");

    XMap<int32_t, const char*> map;
    map.Add(2, "two");
    map.Add(1, nullptr);
    EXPECT_EQ(ConvertUtils::MapToString(map, "=", ";"), "2=two;1=");
}

}  // namespace
}  // namespace Zorlo::XUtils
