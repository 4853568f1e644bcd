/*
 * Checks the JsonMapper that scripts use, in both directions: text into a Lua class or a plain
 * table, and a table back into text. The Lua class J wraps each case, and Call invokes it by
 * method name. An error raised inside J does not reach the test as an exception but as a line in
 * the error log.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr std::string_view kProfiles = R"lua(
local Profile = class("ZHotfix.Profile")
function Profile:ctor() self.level = 1; self.made = true end
function Profile:Title() return self.name .. " " .. self.level end

local J = class("ZHotfix.J")
function J.Read(text)
    local p = JsonMapper.ToObject(text, ZHotfix.Profile)
    return p:Title() .. " " .. tostring(p.made) .. " " .. #p.tags .. " " .. p.tags[2]
end
function J.Write() return JsonMapper.ToJson({ name = "a", tags = { "x", "y" } }) end
function J.Cut()
    local ok, message = pcall(JsonMapper.ToJson, { name = string.sub("Kim\u{91D1}", 1, 5) })
    return tostring(ok) .. " " .. tostring(message)
end
function J.Plain(text) return JsonMapper.ToObject(text).n end
)lua";

class JsonMapperTest : public Testing::HotfixTest {
protected:
    JsonMapperTest() { Load(kProfiles); }

    std::any Call(const char* method, std::vector<std::any> args = {}) {
        return m_impl.Invoke("ZHotfix.J", method, {}, args);
    }
};

TEST_F(JsonMapperTest, ReadingIntoAnInterpretedClassMakesAnInstanceOfIt) {
    // The constructor runs first and the text is laid over it: level 1 becomes 3, while made,
    // which the text lacks, stays true. The array becomes a list counted from 1, so tags[2] is
    // "y".
    EXPECT_EQ(std::any_cast<std::string>(
                  Call("Read", {std::string(R"({"name": "ann", "level": 3, "tags": ["x", "y"]})")})),
              "ann 3 true 2 y");
    EXPECT_EQ(std::any_cast<int32_t>(Call("Plain", {std::string(R"({"n": 4})")})), 4);
    // Compared as parsed values, because a Lua table keeps no order of its keys.
    const auto written = nlohmann::json::parse(std::any_cast<std::string>(Call("Write")));
    EXPECT_EQ(written, nlohmann::json::parse(R"({"name": "a", "tags": ["x", "y"]})"));
}

// A name cut in the middle of a character is written with the broken bytes as U+FFFD, as the records are.
TEST_F(JsonMapperTest, AWrittenTextCutMidCharacterIsRepaired) {
    // The last character takes three bytes in UTF-8 and the cut at byte 5 keeps two of them;
    // together they become one U+FFFD.
    EXPECT_EQ(std::any_cast<std::string>(Call("Cut")), "true {\"name\":\"Kim\xEF\xBF\xBD\"}");
}

TEST_F(JsonMapperTest, BrokenOrTooDeepTextIsAnErrorOfTheCaller) {
    Call("Plain", {std::string("{\"n\": ")});
    // The brackets balance, so the depth of 101 is the only thing wrong with this text.
    Call("Plain", {std::string(101, '[') + std::string(101, ']')});
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("the text is no JSON"),
                            HasSubstr("the text is no JSON: the text is nested too deeply")));
}

}  // namespace
}  // namespace Zorlo
