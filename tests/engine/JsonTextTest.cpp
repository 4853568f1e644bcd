// The one reader of JSON from outside: its bounds on size and depth, and how it reports what it refuses.
#include <gmock/gmock.h>

#include <string>

#include "engine/base/JsonText.h"

namespace Zorlo {
namespace {

using Json = nlohmann::ordered_json;

// Nested(2) gives [[1]]: the depth counts the arrays around the inner text.
std::string Nested(int depth, std::string_view inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + std::string(inner) +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonTextTest, RefusesWhatIsTooDeepTooLargeOrNoJsonWithAPlainMessage) {
    // The 500,000 open braces are also bad syntax from the second one on, yet the depth is what
    // gets reported, so depth is judged ahead of grammar. The blanks plus "1" make a text one
    // character over the size bound.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {Nested(JsonText::kMaxDepth + 1), "the text is nested too deeply"},
        {Nested(100'000), "the text is nested too deeply"},
        {std::string(500'000, '{'), "the text is nested too deeply"},
        {std::string(JsonText::kMaxSize, ' ') + "1", "the text is too large"},
        {"{\"a\": ", "syntax error while parsing value"},
    };
    for (const auto& test : cases) {
        EXPECT_THAT([&] { JsonText::Parse(test.text); },
                    testing::ThrowsMessage<JsonText::Error>(testing::HasSubstr(test.fault)))
            << test.text.substr(0, 20);
        EXPECT_FALSE(JsonText::TryParse(test.text)) << test.text.substr(0, 20);
    }
}

TEST(JsonTextTest, TakesTheDeepestAllowedAndCountsNoBracketInAString) {
    EXPECT_EQ(JsonText::Parse(Nested(JsonText::kMaxDepth)).dump(), Nested(JsonText::kMaxDepth));
    // The escaped quote in the middle must not end the string, or the 500 braces after it would
    // count as nesting.
    const std::string inText = "\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"";
    EXPECT_EQ(JsonText::Parse(Nested(JsonText::kMaxDepth, inText)).dump(),
              Nested(JsonText::kMaxDepth, inText));
    // nlohmann::json sorts its keys, so "a" comes out ahead of "b" although it was read second.
    EXPECT_EQ(JsonText::TryParse<nlohmann::json>(R"({"b": 1, "a": [true, null]})")->dump(),
              R"({"a":[true,null],"b":1})");
}

TEST(JsonTextTest, AWatchingReaderSeesTheDeepTextFirstAndMayRefuseItInItsOwnWords) {
    struct Deep : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // In Nested(300) the innermost value lies at depth 300, which the watch still lets pass;
    // Nested(350) goes beyond it.
    const Json::parser_callback_t watch = [](int depth, Json::parse_event_t, Json&) {
        if (depth > 300)
            throw Deep("mine");
        return true;
    };
    // Within its own deeper bound the watch's text is read; past the reader's bound it is refused.
    EXPECT_NO_THROW(JsonText::Parse(Nested(300), watch, 400));
    EXPECT_THROW(JsonText::Parse(Nested(350), watch, 400), Deep);
    // With no bound passed, the reader's own limit applies and its error wins over the watch's
    // Deep. The message is matched whole here, not as a part.
    EXPECT_THAT([&] { JsonText::Parse(Nested(JsonText::kMaxDepth + 1), watch); },
                testing::ThrowsMessage<JsonText::Error>("the text is nested too deeply"));
}

}  // namespace
}  // namespace Zorlo
