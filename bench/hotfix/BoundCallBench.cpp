/*
 * Compares a method call from Lua through ClassBinder with one through a hand-written C function.
 * RunCalls registers both on the same class, loads the Lua loops and then times the loop it is
 * given by name, so the two benchmarks differ in the called method alone.
 */
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "hotfix/HotDomain.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"

namespace Zorlo::Bench {
namespace {

// One entry into Lua is spread over this many calls, so the cost of entering hardly shows in the
// time per call.
constexpr int kCallsPerRound = 10000;

struct Accumulator {
    int32_t Add(int32_t value) { return total += value; }
    int32_t total = 0;
};

/// What one would write by hand for Accumulator::Add: the least checking that keeps it safe.
int HandAdd(lua_State* L) {
    const HotBind::Box* box = HotBind::BoxAt(L, 1);
    void* object = box ? box->Resolve() : nullptr;
    // The null test must come first: with no box the object is null too, and box->cls is not
    // touched. The class test is what makes the cast from void* below valid.
    if (!object || box->cls != &HotBind::ClassInfo::Of<Accumulator>())
        return luaL_error(L, "bad self");
    const lua_Integer value = luaL_checkinteger(L, 2);
    lua_pushinteger(L, static_cast<Accumulator*>(object)->Add(static_cast<int32_t>(value)));
    return 1;
}

constexpr std::string_view kLoops = R"lua(
function Bound(acc, n) for _ = 1, n do acc:Add(1) end end
function Hand(acc, n) for _ = 1, n do acc:HandAdd(1) end end
)lua";

/// The same loop of method calls from Lua, through the binder or through a hand-written function.
void RunCalls(benchmark::State& state, const char* loop) {
    const std::shared_ptr<HotDomain> domain = HotDomain::Create();
    lua_State* L = domain->State();
    HotBind::ClassBinder<Accumulator>(L, "Accumulator")
        .Method<&Accumulator::Add>("Add")
        .Raw("HandAdd", &HandAdd);
    domain->RunChunk(kLoops, "=bench");
    auto accumulator = std::make_shared<Accumulator>();
    for (auto _ : state) {
        HotBind::Protected(*domain, [&](lua_State* frame) {
            // Pushes the function, then its two arguments, in the order lua_call expects. It is
            // looked up by global name, so RunChunk must have defined it before.
            lua_getglobal(frame, loop);
            HotBind::Stack<std::shared_ptr<Accumulator>>::Push(frame, accumulator);
            lua_pushinteger(frame, kCallsPerRound);
            lua_call(frame, 2, 0);
        });
    }
    benchmark::DoNotOptimize(accumulator->total);
    state.SetItemsProcessed(state.iterations() * kCallsPerRound);
}

void BM_BoundCallFromLua(benchmark::State& state) { RunCalls(state, "Bound"); }
void BM_HandWrittenCallFromLua(benchmark::State& state) { RunCalls(state, "Hand"); }

BENCHMARK(BM_BoundCallFromLua);
BENCHMARK(BM_HandWrittenCallFromLua);

}  // namespace
}  // namespace Zorlo::Bench
