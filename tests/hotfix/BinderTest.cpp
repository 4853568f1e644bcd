/*
 * Calls bound engine and framework members from Lua and checks both the values that come back and
 * the errors that wrong arguments raise. The script class ZHotfix.Calls wraps each case in a small
 * function; Call invokes one by name and returns its result. Where a script function does not
 * catch an error, the test takes it from m_log, in the order of the calls.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/XInterface.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

// Show calls SetActive as a method of its object, while Force goes through the class table and can
// so pass a wrong object as the first argument. Keep assigns Kept without local, which makes it a
// global that a later call can still reach.
constexpr std::string_view kCalls = R"lua(
local Calls = class("ZHotfix.Calls")
function Calls.Show(go, flag) go:SetActive(flag); return go:IsActiveSelf() end
function Calls.Rename(go, name) Object.SetName(go, name); return Object.GetName(go) end
function Calls.Child(go, name) return go:GetTransform():FindChild(name) end
function Calls.Timer(ms) return XInterface.TimerMgr():AddTimer(ms, function() end, 1, false) end
function Calls.Paint() local c = Color.New(0, 0, 0, 1); c.g = 0.5; return c.g + c.a end
function Calls.Force(x) SceneObject.SetActive(x, true) end
function Calls.Keep(go) Kept = go end
function Calls.ShowKept() Kept:SetActive(true) end
function Calls.Finalise(go) local mt = getmetatable(go); return mt == false end
function Calls.Unknown() local c = Color.New(0, 0, 0, 1); c.shade = 1 end
function Calls.Login(flag) XInterface.isLogin = flag; return XInterface.isLogin end
function Calls.Proxy()
    local endless = setmetatable({}, {__len = function() return 1000000000 end, __index = function() return "x" end})
    return TextMgr.FormatSafe("<{0}>", {"y"}) .. TextMgr.FormatSafe("<{0}>", endless)
end
-- Each call given a table of a few entries whose border lies far beyond them, made by a constructor so that
-- its keys stay out of the array part: what each answers.
function Calls.Sparse()
    local keys = {}
    for k = 3, 40 do keys[#keys + 1] = "[" .. (1 << k) .. "] = " .. k end
    local sparse = load("return {1, 2, 3, 4, [5] = 5, " .. table.concat(keys, ", ") .. "}")()
    assert(rawlen(sparse) > 1e9, "the border is far out")
    local answers = {}
    for _, call in ipairs({
        function() XLog.LogError(sparse) end,
        function() ConvertUtils.RemoveAll(sparse, {}) end,
        function() MapUtil.IsIntersection(0, 0, 0, 0, sparse) end,
        function() TextMgr.FormatSafe("<{0}>", sparse) end,
    }) do
        local ok, message = pcall(call)
        answers[#answers + 1] = ok and "answered" or message:match("a list expected.*values") or message
    end
    return table.concat(answers, "\n")
end
function Calls.Empty() return TextMgr.FormatSafe("<{0}>", {"y"}) .. TextMgr.FormatSafe("<{0}>", {}) end
function Calls.Stash() XInterface.stashed = "kept"; return XInterface.stashed .. tostring(rawget(XInterface, "isLogin")) end
)lua";

class BinderTest : public Testing::HotfixTest {
protected:
    BinderTest() { Load(kCalls); }

    std::any Call(const char* method, std::vector<std::any> args) {
        return m_impl.Invoke("ZHotfix.Calls", method, {}, args);
    }

    // Created before the constructor's body loads the script, and passed to the script as a
    // handle, which can outlast the object it refers to.
    Handle<Engine::SceneObject> m_go = &Engine::SceneObject::Create("root");
};

TEST_F(BinderTest, BoundMembersReachTheFixedLayer) {
    // Both the script's answer and the object's own state are checked, so a binding that merely
    // echoed the flag would not pass.
    EXPECT_FALSE(std::any_cast<bool>(Call("Show", {m_go, false})));
    EXPECT_FALSE(m_go->IsActiveSelf());
    EXPECT_EQ(std::any_cast<std::string>(Call("Rename", {m_go, std::string("renamed")})), "renamed");
    auto& child = Engine::SceneObject::Create("child");
    child.GetTransform().SetParent(m_go->GetTransform());
    EXPECT_EQ(std::any_cast<Handle<Engine::Transform>>(Call("Child", {m_go, std::string("child")})),
              Handle<Engine::Transform>(child.GetTransform()));
    // The green component is written as 0.5 on a color made in Lua, then read back and added to
    // the alpha of 1.
    EXPECT_DOUBLE_EQ(std::any_cast<double>(Call("Paint", {})), 1.5);
    // The finaliser of a box, which would free whatever it is given, is out of reach.
    EXPECT_TRUE(std::any_cast<bool>(Call("Finalise", {m_go})));
}

// A facade's flag is a property of its class table, and other fields of the table stay the script's own.
TEST_F(BinderTest, AClassTablePropertyReadsAndWritesTheFixedLayer) {
    EXPECT_FALSE(std::any_cast<bool>(Call("Login", {false})));
    EXPECT_FALSE(XInterface::isLogin());
    EXPECT_TRUE(std::any_cast<bool>(Call("Login", {true})));
    EXPECT_TRUE(XInterface::isLogin());
    EXPECT_EQ(XInterface::loginHistory(), 1);
    // "kept" is an ordinary field that the script stored; "nil" shows that isLogin, though set
    // from Lua twice by now, was never stored in the table itself. Lua consults __index and
    // __newindex only for absent keys, so a stored copy would hide the property.
    EXPECT_EQ(std::any_cast<std::string>(Call("Stash", {})), "keptnil");
    Call("Login", {std::string("yes")});
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("bad argument #1 to 'XInterface.isLogin' (boolean expected, got string)")));
    EXPECT_TRUE(XInterface::isLogin());
}

// A list is read as the table holds it: a proxy that claims a billion elements is an empty list, not a hang.
TEST_F(BinderTest, AListFromAScriptIsWhatItsTableHolds) {
    // The proxy's __len claims 1000000000 elements and its __index answers "x" for each, but its
    // table is empty. Comparing with a plain empty table shows that neither metamethod was
    // consulted.
    EXPECT_EQ(std::any_cast<std::string>(Call("Proxy", {})), std::any_cast<std::string>(Call("Empty", {})));
    // A format that lacks its argument says so, once for each.
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("format set error!!!<{0}>"), HasSubstr("format set error!!!<{0}>")));
}

// A member walking a list walks only places that the table's entries fill: a few entries that claim a
// length of 2^40 are refused at once, where each member would have read that many nils.
TEST_F(BinderTest, ATableWhoseBorderLiesFarBeyondItsEntriesIsNoList) {
    // The table holds the keys 1 to 5 and the powers of two from 2^3 to 2^40, which are 5 + 38 =
    // 43 values. Four members are tried, and each refusal is one line of the answer.
    const std::string refused = std::any_cast<std::string>(Call("Sparse", {}));
    EXPECT_THAT(
        refused,
        MatchesRegex("(a list expected, got a table that claims [0-9]+ places and holds 43 values\n){3}"
                     "a list expected, got a table that claims [0-9]+ places and holds 43 values"));
}

TEST_F(BinderTest, AWrongArgumentOrADestroyedObjectIsALuaError) {
    Call("Show", {m_go, std::string("yes")});
    Call("Force", {Handle<Engine::Transform>(m_go->GetTransform())});
    Call("Timer", {std::string("soon")});
    // An integer, but beyond 32 bits, so the range is reported and not the type. The int64_t
    // matters: shifting a plain 32-bit int by 40 would be undefined.
    Call("Timer", {int64_t{1} << 40});
    Call("Unknown", {});
    Call("Keep", {m_go});
    // The script's global Kept still refers to the object after this.
    m_go->DestroyNow();
    Call("ShowKept", {});
    // A colon call passes the object as argument 1, so the flag of SetActive and the time of
    // AddTimer are argument 2. Keep raises nothing, which leaves six errors for the seven calls.
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(
            HasSubstr("bad argument #2 to 'SceneObject.SetActive' (boolean expected, got string)"),
            HasSubstr("bad argument #1 to 'SceneObject.SetActive' (SceneObject expected, got Transform)"),
            HasSubstr("bad argument #2 to 'XTimerMgr.AddTimer' (integer expected, got string)"),
            HasSubstr("bad argument #2 to 'XTimerMgr.AddTimer' (integer out of range)"),
            HasSubstr("Color has no settable property shade"),
            HasSubstr("bad argument #1 to 'SceneObject.SetActive' (the SceneObject has been destroyed)")));
}

}  // namespace
}  // namespace Zorlo
