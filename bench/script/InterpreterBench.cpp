/*
 * Times the battle script interpreter in three ways: a loop against the same loop in Lua, a call
 * with several arguments, and logic frames over many started scripts. Battle registers the
 * built-ins, decodes one JSON source into the script table and hands out started scripts that hold
 * the list `xs`; LuaLoop keeps the Lua counterpart ready to call. The benchmarks then either start
 * the `run` tag themselves or step frames. Setup comes before the timed loop, so its cost stays
 * out of the figures.
 */
#include <lua.hpp>

#include <chrono>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "script/ILScriptMgr.h"
#include "script/LScriptObject.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"
#include "script/values/IXData.h"
#include "script/values/XTable.h"
#include "support/AllocationCounter.h"

namespace Zorlo::Bench {
namespace {

constexpr int kRounds = 1000;

// The same loop in both languages. Each round makes two calls, up to two comparisons and three assignments.

constexpr const char* kLoopScript = R"json({
  "init": {"1": {"type": "function", "func_name": "wait", "func_args": [0]}},
  "run": {
    "1": {"type": "vardef", "var_key": "count", "var_value": 0},
    "2": {"type": "for", "for_item": "x", "for_list": "xs",
      "1": {"type": "vardef", "var_key": "y", "var_value": {"type": "function", "func_name": "mul", "func_args": ["x", 1.5]}},
      "2": {"type": "condition",
        "condition": {"type": "cond_combine", "in_logic": "&&",
          "1": {"type": "cond_item", "left_param": "y", "compare": ">", "right_param": 300},
          "2": {"type": "cond_item", "left_param": "y", "compare": "!=", "right_param": "count"}},
        "true_statement": [{"type": "vardef", "var_key": "count",
                            "var_value": {"type": "function", "func_name": "add", "func_args": ["count", 2]}}],
        "false_statement": [{"type": "vardef", "var_key": "count",
                             "var_value": {"type": "function", "func_name": "sub", "func_args": ["count", 1]}}]},
      "3": {"type": "vardef", "var_key": "last", "var_value": "y"}}}
})json";

// The chunk takes the number of rounds as `...`, builds the list once and returns a closure over
// it, so a timed call runs the loop alone. Subtracting 1.0 makes the items 0 to 999 for 1000
// rounds, as in the script's list.
constexpr const char* kLoopLua = R"lua(
    local xs = {}
    for i = 1, ... do xs[i] = i - 1.0 end
    return function()
        local count, y, last = 0
        for _, x in ipairs(xs) do
            y = mul(x, 1.5)
            if y > 300 and y ~= count then count = add(count, 2) else count = sub(count, 1) end
            last = y
        end
        return count
    end
)lua";

constexpr const char* kArgumentsScript = R"json({
  "init": {"1": {"type": "function", "func_name": "wait", "func_args": [0]}},
  "run": {"1": {"type": "for", "for_item": "x", "for_list": "xs",
    "1": {"type": "function", "func_name": "nothing", "func_owner": "self", "func_args": ["\"text\"", "self", "xs", "x"]}}}
})json";

// It has no `run` part: ScriptFrame only steps frames and never starts a tag itself.
constexpr const char* kRepeatingScript = R"json({
  "init": {"1": {"type": "function", "func_name": "wait", "func_args": [100]},
           "2": {"type": "function", "func_name": "next", "func_args": ["\"init\""]}}
})json";

// Finishes at once and ignores its arguments, so that the time measured is the interpreter's own
// cost of making the call.
void DoNothing(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult& rc, int32_t, LRVSpan) {
    rc.Finish();
}

/// A battle without a view, with one script in its table.
class Battle {
public:
    explicit Battle(std::string_view source) {
        LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
        // The registry is not owned by the Battle, so it is emptied and filled anew for each one.
        // `nothing` has to be registered after the Clear, which would drop it.
        builtins.Clear();
        builtins.Init();
        builtins.Register("nothing", Bind<&DoNothing>(), LCSType::Void, LFuncAttr::none);
        ScriptFile::Scripts scripts;
        // StartScript asks for the script by this same name, `bench`.
        scripts.Add("bench", ScriptSource::Decode(1, "bench", source, OnSlip::Fail));
        LInterface::ScriptTable().SetScripts(std::move(scripts));
        m_root->DoBegin();
        // There is no stage, so no fight may start.
        m_root->SetLocation(PlayerState::BattleSendReport);
    }

    /// Its variable `xs` holds the numbers below kRounds.
    std::shared_ptr<ILScript> StartScript() {
        const int32_t key =
            m_owner->StartScript(LScriptType::SCRIPT_TYPE_NONE, TimeAxis::StrictAxis, "bench").key;
        const auto numbers = std::make_shared<XTable<IXData>>();
        for (int number = 0; number < kRounds; ++number)
            numbers->AddValue(LRObj(number).ToIXData());
        // `xs` is set once the script has started, so nothing that runs during the start can read
        // it; `run` is started later and can.
        const std::shared_ptr<ILScript> script = m_root->LogicHolder().ScriptMgr().GetScript(key);
        script->SetVariable("xs", numbers);
        return script;
    }

    void RunFrame() { m_root->RunLogicFrame(); }

private:
    // Declared before m_owner, which is built from this root's logic holder and has to be
    // destroyed first.
    const std::shared_ptr<RootHolder> m_root = std::make_shared<RootHolder>(1);
    const std::shared_ptr<LScriptObject> m_owner = std::make_shared<LScriptObject>(m_root->LogicHolder());
};

class LuaLoop {
public:
    // Leaves exactly one value on the Lua stack, the closure that the chunk returns, and Run
    // relies on finding it at the top. The libraries are opened because the loop needs `ipairs`.
    LuaLoop() {
        luaL_openlibs(L);
        lua_register(L, "add", &Arithmetic<std::plus<>>);
        lua_register(L, "sub", &Arithmetic<std::minus<>>);
        lua_register(L, "mul", &Arithmetic<std::multiplies<>>);
        luaL_loadstring(L, kLoopLua);
        lua_pushinteger(L, kRounds);
        lua_call(L, 1, 1);
    }
    ~LuaLoop() { lua_close(L); }

    double Run() {
        // lua_call removes the function that it calls, so Run calls a copy. After the pop the
        // closure is on top again, ready for the next run.
        lua_pushvalue(L, -1);
        lua_call(L, 0, 1);
        const double count = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return count;
    }

private:
    // Each operation gets a plain static function of its own, because lua_register takes a
    // function pointer without captures. The return value 1 tells Lua how many results were
    // pushed.
    template <class Operation>
    static int Arithmetic(lua_State* L) {
        lua_pushnumber(L, MathX::FixMilli(Operation()(luaL_checknumber(L, 1), luaL_checknumber(L, 2))));
        return 1;
    }

    lua_State* const L = luaL_newstate();
};

double SecondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The two take turns, and each is judged by its best, so that a busy machine disturbs the ratio little.
void ScriptLoopAgainstLua(benchmark::State& state) {
    Battle battle(kLoopScript);
    const std::shared_ptr<ILScript> script = battle.StartScript();
    LuaLoop lua;
    // One second is the ceiling that the first pass replaces, as long as 1000 rounds take less
    // than that.
    double scriptSeconds = 1, luaSeconds = 1;
    for (auto _ : state) {
        scriptSeconds =
            std::min(scriptSeconds, SecondsOf([&] { script->StartTaskTag("run", LRVSpan(), true); }));
        luaSeconds = std::min(luaSeconds, SecondsOf([&] { lua.Run(); }));
    }
    // Each run sets `count` back to 0, so one more untimed Lua run must give the same number. For
    // x from 0 to 200, y is at most 300 and count falls to -201; the other 799 rounds add 2 each,
    // which makes 1397. Halves and whole numbers are exact in a double, so `!=` is enough.
    if (script->GetScriptVar("count")->GetDouble() != lua.Run())
        state.SkipWithError("The two loops disagree.");
    state.counters["script_ns"] = scriptSeconds * 1e9 / kRounds;
    state.counters["lua_ns"] = luaSeconds * 1e9 / kRounds;
    state.counters["times_lua"] = scriptSeconds / luaSeconds;
}
BENCHMARK(ScriptLoopAgainstLua);

/// One call through an owner variable, with three arguments that take pool slots.
void ScriptCallWithPooledArguments(benchmark::State& state) {
    Battle battle(kArgumentsScript);
    const std::shared_ptr<ILScript> script = battle.StartScript();
    const AllocationCounter allocations(state);
    // One start of `run` makes kRounds calls and counts as that many iterations, so time and
    // allocations are shown per call.
    while (state.KeepRunningBatch(kRounds))
        script->StartTaskTag("run", LRVSpan(), true);
}
BENCHMARK(ScriptCallWithPooledArguments);

/// One script's share of a logic frame.
void ScriptFrame(benchmark::State& state, const char* source) {
    constexpr int kScripts = 100;
    Battle battle(source);
    for (int count = 0; count < kScripts; ++count)
        battle.StartScript();
    // The first frame after the starts runs before the counter exists, so its allocations are not
    // counted.
    battle.RunFrame();
    const AllocationCounter allocations(state);
    while (state.KeepRunningBatch(kScripts))
        battle.RunFrame();
}
// Only the `init` part of kLoopScript matters here, since its `run` tag is not started.
BENCHMARK_CAPTURE(ScriptFrame, Waiting, kLoopScript);
BENCHMARK_CAPTURE(ScriptFrame, WaitThenNext, kRepeatingScript);

}  // namespace
}  // namespace Zorlo::Bench
