/*
 * Turns Lua functions into native delegates of a given signature and checks what a native caller
 * gets from them: answers, equality, refusals and errors. The fixture loads a table F of small
 * functions; Convert fetches one as a delegate, and Field reads back what the function left in F.
 * Failures on the Lua side arrive as HotError, whose text names the signature by its registered
 * key. The last test stands apart and checks the pool of string builders.
 */
#include <gmock/gmock.h>

#include "engine/graphics/Color.h"
#include "engine/tween/Tweens.h"
#include "framework/core/containers/StableSort.h"
#include "hotfix/HotError.h"
#include "hotfix/HotfixFixture.h"
#include "hotfix/HotfixGate.h"
#include "hotfix/bind/LuaDelegate.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr std::string_view kFunctions = R"lua(
F = class("ZHotfix.F")
function F.Descending(a, b) return b - a end
F.value, F.reads = 2.0, 0
function F.Get() F.reads = F.reads + 1; return F.value end
function F.Set(value) F.value = value end
function F.Paint(color) F.painted = color.r + color.g end
F.hits = 0
function F.OnEvent(evt) F.hits = F.hits + 1 end
function F.Listen(id)
    ColdEvent.RegisterEvent(id, F.OnEvent)
    ColdEvent.SendEvent(id, nil)
    ColdEvent.UnregisterEvent(id, F.OnEvent)  -- a new conversion of the same function
    ColdEvent.SendEvent(id, nil)
    return F.hits
end
function F.Fail() error("no answer") end
function F.Named() return "seven" end
function F.Many() return 7, 8, 9 end
function F.Yield() coroutine.yield(1) return 2 end
function F.Table() error({}) end
function F.Deeper(n) return F.Native(n + 1) end
)lua";

class DelegateConvertTest : public Testing::HotfixTest {
protected:
    DelegateConvertTest() { Load(kFunctions); }

    /// The function F.name as a delegate of that signature.
    template <class Sig>
    Delegate<Sig> Convert(const char* name) {
        Delegate<Sig> made;
        // Converting can raise a Lua error, as it does for a signature without a convertor, so it
        // runs inside Protected, from which the failure comes out as HotError. F is pushed first
        // and its field lands on top, which is why both later calls use index -1.
        HotBind::Protected(Domain(), [&](lua_State* L) {
            lua_getglobal(L, "F");
            lua_getfield(L, -1, name);
            made = HotBind::Stack<Delegate<Sig>>::Get(L, -1);
        });
        return made;
    }

    template <class T>
    T Field(const char* name) {
        // The field goes through the global Probe to get from the chunk to the native side.
        // lua_tonumber gives 0 for anything that is no number, so a missing or misspelt field
        // reads as 0 and does not fail here.
        Run(std::string("Probe = F.") + name);
        lua_State* L = Domain().State();
        lua_getglobal(L, "Probe");
        const T value = static_cast<T>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(DelegateConvertTest, ALuaComparisonSortsNatively) {
    std::vector<int32_t> items{3, 1, 4, 1, 5};
    // Descending returns b - a: for a = 3 and b = 5 that is 2, a positive answer, so 5 goes before
    // 3.
    StableSort(items, Convert<int32_t(int32_t, int32_t)>("Descending"));
    EXPECT_THAT(items, ElementsAre(5, 4, 3, 1, 1));
}

TEST_F(DelegateConvertTest, LuaFunctionsServeAsATweensGetterAndSetter) {
    // The value starts at the 2.0 that the Lua chunk gave it, so a reading of 10 proves that the
    // setter was called, and the count of reads proves the same for the getter.
    Engine::TweenValue<float>(Convert<float()>("Get"), Convert<void(float)>("Set"), 10.0f, 0.001f);
    StepFrames(2);
    EXPECT_EQ(Field<float>("value"), 10.0f);
    EXPECT_GE(Field<int>("reads"), 1);

    // 0.5, 0.25 and their sum 0.75 are exact in binary, so the result can be compared without a
    // tolerance.
    Convert<void(Engine::Color)>("Paint")(Engine::Color{0.5f, 0.25f, 0, 1});
    EXPECT_EQ(Field<float>("painted"), 0.75f);
}

TEST_F(DelegateConvertTest, OneFunctionGivesEqualDelegatesSoAListenerCanBeRemoved) {
    EXPECT_EQ(Convert<void(int32_t)>("Set"), Convert<void(int32_t)>("Set"));
    EXPECT_NE(Convert<void(int32_t)>("Set"), Convert<void(int32_t)>("Get"));
    // Listen registers, sends, unregisters and sends again. The first event makes hits 1; were the
    // second conversion of OnEvent unequal to the first, the listener would stay and the answer
    // would be 2.
    EXPECT_EQ(std::any_cast<int32_t>(m_impl.Invoke("ZHotfix.F", "Listen", {}, std::vector<std::any>{4242})),
              1);
}

TEST_F(DelegateConvertTest, AnUnregisteredSignatureIsRefused) {
    EXPECT_THAT([&] { Convert<void(double)>("Set"); },
                ThrowsMessage<HotError>(HasSubstr("no delegate convertor is registered for void (double)")));
}

TEST_F(DelegateConvertTest, AWrongValueIsRefusedByTheKeyOfItsSignature) {
    EXPECT_THAT(
        [&] { Run("ColdEvent.RegisterEvent(4242, 5)"); },
        ThrowsMessage<HotError>(HasSubstr("bad argument #2 to 'ColdEvent.RegisterEvent' (function for "
                                          "Action_IEvent expected, got number)")));
    // One shape serves several of the fixed layer's callback types, and the text names them all.
    EXPECT_THAT([&] { Run("ColdDKMgr.Instance().onLoginSucc = {}"); },
                ThrowsMessage<HotError>(HasSubstr("Action_String (SDKLoginSuccHandler, SDKHandler)")));
    // A registry of its own keeps these entries out of the one that the scripts use. The same
    // signature may be registered again under the same key, but a second key for it throws.
    DelegateRegistry registry;
    HotBind::Register<void(int32_t)>(registry, "Action_Int32");
    HotBind::Register<void(int32_t)>(registry, "Action_Int32");
    EXPECT_THROW(HotBind::Register<void(int32_t)>(registry, "Action_Number"), std::invalid_argument);
}

TEST_F(DelegateConvertTest, AFailureReachesTheCallerAndAClosedDomainAnswersNothing) {
    const auto fail = Convert<void()>("Fail");
    EXPECT_THAT([&] { fail(); }, ThrowsMessage<HotError>(HasSubstr("no answer")));
    const auto get = Convert<float()>("Get");
    // Both delegates outlive the domain they came from. Afterwards get answers 0 although F.value
    // was 2.0, and fail, which threw a moment ago, returns quietly.
    m_impl.Destroy();
    EXPECT_EQ(get(), 0.0f);
    fail();
}

TEST_F(DelegateConvertTest, AWrongAnswerIsRefusedByTheKeyOfItsSignature) {
    // An answer has no argument position, so the text must hold no "#", unlike the refusal of a
    // wrong argument.
    EXPECT_THAT(
        [&] { Convert<int32_t()>("Named")(); },
        ThrowsMessage<HotError>(
            AllOf(HasSubstr("the answer of Func_Int32: integer expected, got string"), Not(HasSubstr("#")))));
    EXPECT_THAT([&] { Convert<int32_t(int32_t)>("Named")(1); },
                ThrowsMessage<HotError>(HasSubstr("the answer of Func_Int32_Int32")));
}

TEST_F(DelegateConvertTest, AHostileFunctionGetsABoundedAnswer) {
    // Many returns 7, 8 and 9; the first is the answer and the others are dropped.
    EXPECT_EQ(Convert<int32_t()>("Many")(), 7);
    EXPECT_THAT([&] { Convert<int32_t()>("Yield")(); }, ThrowsMessage<HotError>(HasSubstr("yield")));
    EXPECT_THAT([&] { Convert<void()>("Table")(); },
                ThrowsMessage<HotError>(HasSubstr("error object is a table value")));
    // A function that calls itself through its own native callback runs out of interpreter depth, not of
    // the native stack.
    const auto deeper = Convert<int32_t(int32_t)>("Deeper");
    // Stores the delegate made from F.Deeper back into F as Native. Each call then passes through
    // native code into Lua again with n + 1, and nothing in the functions themselves ends the
    // chain.
    HotBind::Protected(Domain(), [&](lua_State* L) {
        lua_getglobal(L, "F");
        HotBind::Stack<Delegate<int32_t(int32_t)>>::Push(L, deeper);
        lua_setfield(L, -2, "Native");
    });
    EXPECT_THAT([&] { deeper(0); }, ThrowsMessage<HotError>(HasSubstr("stack overflow")));
    // Called with a wrong value, a native callback names its key as a bound member names itself, however
    // the script reached it.
    EXPECT_THAT([&] { Run("local _, failure = pcall(F.Native, 'x') error(failure, 0)"); },
                ThrowsMessage<HotError>(
                    HasSubstr("bad argument #1 to 'Func_Int32_Int32' (integer expected, got string)")));
    // F holds a delegate that was made from one of F's own functions; clearing the field undoes
    // that loop.
    Run("F.Native = nil");
}

TEST(HotfixGatePool, KeepsFourClearedBuilders) {
    XSafePool<std::string>& pool = HotfixGate::StringBuilderPool();
    std::vector<std::shared_ptr<std::string>> taken;
    for (int i = 0; i < 5; ++i)
        taken.push_back(pool.TakeObject());
    // Every builder is written, so whichever four the pool keeps, each must come back cleared.
    for (auto& builder : taken)
        *builder = "used";
    for (auto& builder : taken)
        pool.PutObject(builder);
    // Five builders went back and four stayed. The test's own references are dropped next, so what
    // it then takes comes from the pool alone.
    EXPECT_EQ(pool.count(), 4);
    taken.clear();
    for (int i = 0; i < 4; ++i) {
        taken.push_back(pool.TakeObject());
        EXPECT_EQ(*taken.back(), "") << "builder " << i;
    }
    // The pool is reached through a static call and not through a fixture, so the builders are
    // returned to it for whoever uses it next.
    for (auto& builder : taken)
        pool.PutObject(builder);
}

}  // namespace
}  // namespace Zorlo
