/*
 * Adds script classes derived from Component to scene objects, and checks when their callbacks run
 * and how they are found again. The functions of ZHotfix.Test pass calls from C++ on to
 * AddComponent and GetComponent, while the component classes note their callbacks in Trace.
 * Creation and enabling happen within the call that adds, but OnStart waits for a frame. Lookup
 * goes by the exact class, and a call with no class or with two gives nil without an error.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneObject.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

// Spinner has both ctor and Ctor, which differ only in case. Adding a component must run just the
// second, which sets the self.name that note puts before each line. FastSpinner's Ctor replaces
// the inherited one without calling it, so it leaves no Ctor line.
constexpr std::string_view kComponents = R"lua(
Trace = {}
local function note(self, text) Trace[#Trace + 1] = self.name .. " " .. text end

local Spinner = class("ZHotfix.Spinner", Component)
function Spinner:ctor() note(self, "constructor") end
function Spinner:Ctor() self.name = "spinner"; note(self, "Ctor") end
function Spinner:OnCreate() note(self, "create") end
function Spinner:OnEnable() note(self, "enable") end
function Spinner:OnStart() note(self, "start") end
function Spinner:OnDisable() note(self, "disable") end
function Spinner:OnDestroy() note(self, "destroy") end

local FastSpinner = class("ZHotfix.FastSpinner", ZHotfix.Spinner)
function FastSpinner:Ctor() self.name = "fast" end

local Idle = class("ZHotfix.Idle", Component)

local Test = class("ZHotfix.Test")
function Test.Add(go, name) return go:AddComponent(ZHotfix[name]) end
function Test.Get(go, name) return go:GetComponent(ZHotfix[name]) end
function Test.AddTwoAndGet(go)
    local first, second = go:AddComponent(ZHotfix.Spinner), go:AddComponent(ZHotfix.Spinner)
    return first ~= second and go:GetComponent(ZHotfix.Spinner) == first
end
function Test.AddNone(go) return go:AddComponent() == nil and go:GetComponent() == nil end
function Test.AddTwo(go)
    return go:AddComponent(ZHotfix.Spinner, ZHotfix.Idle) == nil and go:GetComponent(Transform, Transform) == nil
end
function Test.AddNative(go) return go:AddComponent(Transform) end
function Test.GetNative(go) return go:GetComponent(Transform) == go:GetTransform() end
function Test.IsNil(go, name) return go:GetComponent(ZHotfix[name]) == nil end
function Test.NameOf(go, name) return go:GetComponent(ZHotfix[name]).name end
function Test.NameInCoroutine(go, name)
    local ok, found = coroutine.resume(coroutine.create(function() return go:GetComponent(ZHotfix[name]) end))
    return ok and found.name
end
)lua";

class ScriptComponentTest : public Testing::HotfixTest {
protected:
    ScriptComponentTest() { Load(kComponents); }

    std::any Test(const char* method, std::vector<std::any> args) {
        return m_impl.Invoke("ZHotfix.Test", method, {}, args);
    }

    // A handle, because a test destroys the object while the fixture still lives.
    Handle<Engine::SceneObject> m_go = &Engine::SceneObject::Create("holder");
};

TEST_F(ScriptComponentTest, AddingRunsCtorCreationAndEnableOnceButNeverTheConstructor) {
    const std::any added = Test("Add", {m_go, std::string("Spinner")});
    // There is no start line yet; it comes with the frame stepped below.
    EXPECT_THAT(Trace(), ElementsAre("spinner Ctor", "spinner create", "spinner enable"));
    // Native code holds the proxy by handle, as the component that it is.
    ASSERT_NE(std::any_cast<Handle<Engine::Component>>(&added), nullptr);
    // Name gives the scene object's name, not the self.name that the script set to spinner.
    EXPECT_EQ(std::any_cast<Handle<Engine::Component>>(added)->Name(), "holder");

    StepFrames();
    m_go->SetActive(false);
    // The object is already inactive, so its destruction adds no second disable line.
    m_go->DestroyNow();
    EXPECT_THAT(Trace(), ElementsAre("spinner start", "spinner disable", "spinner destroy"));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(ScriptComponentTest, GettingAnswersTheFirstOfExactlyThatClass) {
    // One object may carry two components of the same class; they are distinct, and the one added
    // first is found.
    EXPECT_TRUE(std::any_cast<bool>(Test("AddTwoAndGet", {m_go})));
    EXPECT_TRUE(std::any_cast<bool>(Test("IsNil", {m_go, std::string("Idle")})));
    Trace();

    const Handle<Engine::SceneObject> other = &Engine::SceneObject::Create("other");
    Test("Add", {other, std::string("FastSpinner")});
    EXPECT_EQ(std::any_cast<std::string>(Test("NameOf", {other, std::string("FastSpinner")})), "fast");
    EXPECT_TRUE(std::any_cast<bool>(Test("IsNil", {other, std::string("Spinner")})));  // Only its base.
    // A coroutine runs on a thread of its own, and finds it there too.
    EXPECT_EQ(std::any_cast<std::string>(Test("NameInCoroutine", {other, std::string("FastSpinner")})),
              "fast");
}

TEST_F(ScriptComponentTest, ACallThatNamesNoClassOrTwoHasNoResult) {
    EXPECT_TRUE(std::any_cast<bool>(Test("AddNone", {m_go})));
    // Both classes are valid, yet neither is used: no Ctor leaves a line, and no Spinner is found
    // afterwards.
    EXPECT_TRUE(std::any_cast<bool>(Test("AddTwo", {m_go})));
    EXPECT_TRUE(std::any_cast<bool>(Test("IsNil", {m_go, std::string("Spinner")})));
    EXPECT_THAT(Trace(), IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(ScriptComponentTest, ANativeComponentClassIsAddedAndFoundNatively) {
    // The lookup must give the very transform that GetTransform returns, compared within the
    // script.
    EXPECT_TRUE(std::any_cast<bool>(Test("GetNative", {m_go})));
    // Only a native class declared as a component can be added.
    EXPECT_FALSE(Test("AddNative", {m_go}).has_value());
    // Unlike a call with no class or two, this one raises an error, which leaves Invoke without a
    // result.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("HotfixMgr.Invoke error,")));
}

}  // namespace
}  // namespace Zorlo
