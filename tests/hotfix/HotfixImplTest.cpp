/*
 * Exercises the calls that native code makes into the interpreter: invoking methods by name,
 * creating instances with and without a native type, and loading chunks. Each test starts with
 * kCalc loaded, and some load a second chunk on top of it. Results come back as std::any, where an
 * empty one means that nothing was found or that the call failed. The error log is what tells
 * these two apart, so tests check it next to the result.
 */
#include <gmock/gmock.h>

#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/modules/ILogout.h"
#include "hotfix/HotObject.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr std::string_view kCalc = R"lua(
local Calc = class("ZHotfix.Calc")
function Calc.Add(a, b) return a + b end
function Calc.Add3(a, b, c) return a + b + c end
function Calc.Count(...) return select("#", ...) end
function Calc.Fail() error("boom") end

local Box = class("ZHotfix.Util.Box")
function Box:ctor(n) self.n = n end
function Box:Get() return self.n end
function Box:Scaled(k) return self.n * k end

local Plain = class("ZHotfix.Plain")

local Module = class("ZHotfix.Module", ILogout)
function Module:KillInstance() return false end

-- Instances made by the layer itself, also inside coroutines, which run on threads of their own.
function Calc.MakeInCoroutine()
    local co = coroutine.create(function()
        coroutine.yield(ZHotfix.Util.Box.New(5):Get())
        return ZHotfix.Util.Box.New(6):Scaled(2)
    end)
    local _, first = coroutine.resume(co)
    local _, second = coroutine.resume(co)
    return first * 100 + second
end
function Calc.ModuleInCoroutine()
    local _, made = coroutine.resume(coroutine.create(function() return ZHotfix.Module.New() end))
    return made
end
)lua";

class HotfixImplTest : public Testing::HotfixTest {
protected:
    HotfixImplTest() { Load(kCalc); }

    std::any Call(std::string_view type, std::string_view method, std::vector<std::any> args,
                  const std::any& instance = {}) {
        return m_impl.Invoke(type, method, instance, args);
    }
};

TEST_F(HotfixImplTest, InvokeFindsAMethodByNameAndArgumentCount) {
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Calc", "Add", {2, 3})), 5);
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Calc", "Add3", {2, 3, 4})), 9);
    // A variadic method takes any number; another count, a missing method or class finds nothing, silently.
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Calc", "Count", {1, 2, 3, 4})), 4);
    EXPECT_FALSE(Call("ZHotfix.Calc", "Add", {2}).has_value());
    EXPECT_FALSE(Call("ZHotfix.Calc", "Subtract", {2, 3}).has_value());
    EXPECT_FALSE(Call("ZHotfix.Missing", "Add", {2, 3}).has_value());
    // Invoke takes the full name as it stands; unlike typed creation, it adds no ZHotfix prefix.
    EXPECT_FALSE(Call("Calc", "Add", {2, 3}).has_value());
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(HotfixImplTest, AFailingMethodIsLoggedWithItsStackAndAnswersNothing) {
    EXPECT_FALSE(Call("ZHotfix.Calc", "Fail", {}).has_value());
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("HotfixMgr.Invoke error,zhotfix.bytes:6: boom stack traceback:"),
                                  HasSubstr("zhotfix.bytes:6: in function"))));
    // The domain goes on after it.
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Calc", "Add", {1, 1})), 2);
}

TEST_F(HotfixImplTest, InstancesAreMadeByFullNameWithTheirConstructor) {
    const std::any box = m_impl.CreateInstance("ZHotfix.Util.Box", std::vector<std::any>{7});
    // The pointer form of any_cast gives null when the type is another one, where the value form
    // would throw. ASSERT ends the test here, because the calls below need this instance as their
    // self.
    ASSERT_NE(std::any_cast<std::shared_ptr<HotObject>>(&box), nullptr);
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Util.Box", "Get", {}, box)), 7);
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Util.Box", "Scaled", {3}, box)), 21);
    // No prefix is added, and a constructor that takes other arguments fails to the caller.
    EXPECT_FALSE(m_impl.CreateInstance("Util.Box", std::vector<std::any>{7}).has_value());
    EXPECT_THROW(m_impl.CreateInstance("ZHotfix.Util.Box", std::vector<std::any>{}), std::exception);

    // The first resume yields Box(5):Get() = 5 and the second returns Box(6):Scaled(2) = 12, so
    // the result is 5 * 100 + 12 = 512.
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Calc", "MakeInCoroutine", {})), 512);
    const std::any module = Call("ZHotfix.Calc", "ModuleInCoroutine", {});
    EXPECT_FALSE(std::any_cast<std::shared_ptr<ILogout>>(module)->KillInstance());
}

TEST_F(HotfixImplTest, TypedCreationPrefixesANameWithoutAPoint) {
    // This load adds to the domain and does not replace it: ZHotfix.Module of kCalc is still found
    // below and answers false, while ZHotfix.Inner.Module answers true. The answer thus shows
    // which class a name led to.
    Load(R"lua(
        local N = class("ZHotfix.Inner.Module", ILogout)
        function N:KillInstance() return true end
    )lua");
    EXPECT_FALSE(Make<ILogout>("Module")->KillInstance());
    EXPECT_TRUE(Make<ILogout>("ZHotfix.Inner.Module")->KillInstance());
    // A name with a point is looked up as it is, and one without becomes ZHotfix.Nowhere; neither
    // class exists, and typed creation throws where the untyped one returns an empty any.
    EXPECT_THROW(Make<ILogout>("Inner.Module.X"), std::runtime_error);
    EXPECT_THROW(Make<ILogout>("Nowhere"), std::runtime_error);
    // ZHotfix.Plain does exist, but it was declared without ILogout, so it is the type that fails
    // here and not the name.
    EXPECT_THROW(Make<ILogout>("Plain"), CastError);
}

TEST_F(HotfixImplTest, NothingIsCalledOrMadeBeforeALoadOrAfterADestroy) {
    // A manager that has loaded nothing answers Invoke and both forms of CreateInstance without
    // logging; the single error expected below comes from ClearOnlyFromEngine.
    HotfixMgr manager;
    manager.Invoke("ZHotfix.Calc", "Fail");
    EXPECT_FALSE(manager.CreateInstance("ZHotfix.Plain", {}).has_value());
    EXPECT_EQ(manager.CreateInstance<ILogout>("Module"), nullptr);
    manager.ClearOnlyFromEngine();
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("HotfixMgr try to ClearOnlyFromEngine but impl is null!")));

    m_impl.Destroy();
    EXPECT_FALSE(Call("ZHotfix.Calc", "Add", {2, 3}).has_value());
    EXPECT_FALSE(m_impl.CreateInstance("ZHotfix.Plain", {}).has_value());
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(HotfixImplTest, TheChunkHasNoFilesSystemOrBinaryLoads) {
    Load(R"lua(
        local Probe = class("ZHotfix.Probe")
        function Probe.Has(name) return _G[name] ~= nil end
        function Probe.LoadsBinary() return load(string.dump(function() end)) ~= nil end
        function Probe.LoadsText() return load("return 1 + 1")() end
    )lua");
    for (const char* name : {"io", "os", "package", "debug", "dofile", "loadfile", "require"})
        EXPECT_FALSE(std::any_cast<bool>(Call("ZHotfix.Probe", "Has", {std::string(name)}))) << name;
    for (const char* name : {"string", "table", "math", "utf8", "coroutine"})
        EXPECT_TRUE(std::any_cast<bool>(Call("ZHotfix.Probe", "Has", {std::string(name)}))) << name;
    // Inside the script, load returns nil for the output of string.dump, while source text still
    // compiles and runs.
    EXPECT_FALSE(std::any_cast<bool>(Call("ZHotfix.Probe", "LoadsBinary", {})));
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.Probe", "LoadsText", {})), 2);
    // ESC followed by "Lua" is the signature that opens a precompiled Lua chunk. As the layer
    // itself, such bytes make LoadAssembly return false and log an error.
    EXPECT_FALSE(m_impl.LoadAssembly(AsBytes(std::string("\x1bLua\x54", 5))));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("cannot load the hot-update layer")));
}

}  // namespace
}  // namespace Zorlo
