// JSON that a script hands to the fixed layer, or gets from it: a text too deep or too large, and a table
// too deep, end in a Lua error or an empty answer that a script can catch, never in a crash.
#include <gmock/gmock.h>

#include "engine/base/JsonText.h"
#include "hotfix/HotfixFixture.h"
#include "sdk/SDKCallback.h"

namespace Zorlo {
namespace {

using namespace testing;

// Most steps go through try, which uses pcall and notes the step's name, whether the call
// succeeded, and its result or the telling part of the error. nested(3) gives [[[1]]], and
// table(3) wraps the number 1 in three Lua tables; that local function hides Lua's table library
// for the rest of the chunk. Deepest has no pcall, so an error there would reach the log.
constexpr std::string_view kProbe = R"lua(
Trace = {}
local O = class("ZHotfix.OutsideJson")
local function note(text) Trace[#Trace + 1] = text end
local function nested(depth) return string.rep("[", depth) .. "1" .. string.rep("]", depth) end
local function table(depth)
    local t = 1
    for _ = 1, depth do t = { t } end
    return t
end
local function try(name, f, ...)
    local ok, message = pcall(f, ...)
    note(name .. " " .. tostring(ok) .. " " .. (ok and tostring(message) or string.match(message, "nested too deeply")
        or string.match(message, "too large") or string.match(message, "nests deeper than %d+") or message))
end
function O.Deep(depth)
    local text = nested(depth)
    try("upload", UploadClient.Post, text)
    try("deserialize", function() return type(ColdDKMgr.DeserializeJson(text)) end)
    try("mapper", function() return type(JsonMapper.ToObject(text)) end)
    try("auth", function() return tostring(SDKCallback.parseAuthResult('{"userID": ' .. text .. '}')) end)
    try("forward", function() SDKCallback.instance():SendPost('{"sign": ' .. text .. '}') end)
end
function O.Deepest(depth)
    local text = nested(depth)
    local value = ColdDKMgr.DeserializeJson(text)
    local levels = 0
    while type(value) == "table" do value = value[1]; levels = levels + 1 end
    note("deserialize " .. levels .. " " .. tostring(value))
end
function O.Large()
    local text = string.rep(" ", JsonText_kMaxSize) .. "{}"
    try("large", function() return type(ColdDKMgr.DeserializeJson(text)) end)
end
function O.Write(depth)
    try("write", function() return #JsonMapper.ToJson(table(depth)) end)
    try("read", function() return type(JsonMapper.ToObject(nested(depth - 1))) end)
end
)lua";

class OutsideJsonTest : public Testing::HotfixTest {
protected:
    OutsideJsonTest() {
        Load(kProbe);
        // Large looks this global up when it runs, so it may be set after the chunk is loaded, but
        // must be set before Large is called.
        Run("JsonText_kMaxSize = " + std::to_string(JsonText::kMaxSize));
    }

    std::vector<std::string> Call(const char* method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.OutsideJson", method, {}, args);
        // What try caught is not logged, so an error found here escaped the script.
        EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
        return Trace();
    }
};

TEST_F(OutsideJsonTest, ATextTooDeepOrTooLargeIsAnErrorTheScriptCatches) {
    // The first depth is the smallest that must fail; the second is far beyond it, where unbounded
    // recursion could exhaust the stack.
    for (const int32_t depth : {JsonText::kMaxDepth + 1, 100'000}) {
        // The last two steps return nothing, hence nil: their failure stays inside SDKCallback.
        EXPECT_THAT(Call("Deep", {depth}),
                    ElementsAre("upload false nested too deeply", "deserialize false nested too deeply",
                                "mapper false nested too deeply", "auth true nil", "forward true nil"))
            << depth;
    }
    // The text is kMaxSize spaces and then {}, two characters over the limit but valid JSON
    // otherwise, so only its size can refuse it.
    EXPECT_THAT(Call("Large"), ElementsAre("large false too large"));
}

TEST_F(OutsideJsonTest, ATextAtTheReadersDepthBecomesTablesWhole) {
    EXPECT_THAT(Call("Deepest", {JsonText::kMaxDepth}),
                ElementsAre("deserialize " + std::to_string(JsonText::kMaxDepth) + " 1"));
}

TEST_F(OutsideJsonTest, ScriptTablesBecomeJsonToTheReadersDepthAndNoDeeper) {
    const int32_t deepest = JsonText::kMaxDepth;
    // Depth d is written as d opening brackets, the 1 and d closing ones: 201 characters for 100.
    EXPECT_THAT(Call("Write", {deepest}),
                ElementsAre("write true " + std::to_string(2 * deepest + 1), "read true table"));
    // Write reads one level less than it writes, so the writer refuses 101 levels while the reader
    // still accepts 100.
    EXPECT_THAT(Call("Write", {deepest + 1}),
                ElementsAre("write false nests deeper than 100", "read true table"));
    EXPECT_THAT(Call("Write", {100'000}),
                ElementsAre("write false nests deeper than 100", "read false nested too deeply"));
}

TEST_F(OutsideJsonTest, AnAuthenticationAnswerTooDeepIsIgnored) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The nesting first sits under an extra key beside a good userID, then makes up the whole
    // answer.
    SDKCallback::instance().OnMessage("OnSDKAuthSucc", R"({"userID": "u1", "x": )" + deep + "}");
    SDKCallback::instance().OnMessage("OnSDKSwitchLogin", deep);
    EXPECT_THAT(m_log.TakeOthers(), Contains(HasSubstr("the answer is no JSON object, and is ignored")));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
