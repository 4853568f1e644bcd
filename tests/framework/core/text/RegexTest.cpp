#include <gmock/gmock.h>

#include "framework/core/text/Regex.h"

namespace Zorlo {
namespace {

TEST(RegexTest, ReplaceSeesEachMatchWithItsGroupsAndKeepsTheRest) {
    const Regex placeholder(R"(\{(\w+)-(\d+)\})", Regex::kUnicodeClasses);
    const std::string replaced = placeholder.Replace("a{num-0}b{城-12}c{x-}", [](const Regex::Groups& match) {
        return "<" + std::string(match[1]) + "|" + std::string(match[2]) + ">";
    });
    EXPECT_EQ(replaced, "a<num|0>b<城|12>c{x-}");
}

TEST(RegexTest, MalformedTextMatchesAroundTheBadBytes) {
    const Regex tag("<[^>]+>");
    EXPECT_EQ(tag.Replace("x\xFF<b>y", [](const Regex::Groups&) { return std::string(); }), "x\xFFy");
    EXPECT_FALSE(Regex("a+", Regex::kWhole).IsMatch("aa\xFF"));
    // An empty match moves on by itself.
    EXPECT_EQ(Regex("x*").Matches("ab").size(), 3u);
    // Well-formed text is walked a character at a time, and so is malformed text.
    EXPECT_EQ(Regex("x*").Matches("éa").size(), 3u);
    EXPECT_EQ(Regex("a")
                  .Matches("a\xFF"
                           "a")
                  .size(),
              2u);
    EXPECT_THROW(Regex("("), std::invalid_argument);
}

}  // namespace
}  // namespace Zorlo
