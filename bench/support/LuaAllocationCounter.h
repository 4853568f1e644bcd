/// Shows how often a benchmark's loop makes a Lua state go to the heap: Lua takes all its memory through
/// the state's allocator, which this wraps.
#pragma once

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdint>

namespace Zorlo::Bench {

/// Make one just before the timed loop: it adds a "lua_allocs" column, the blocks per iteration that the
/// state asked for, new or grown. The state's own allocator is back in place when this goes, which must
/// be before the state closes.
class LuaAllocationCounter {
public:
    LuaAllocationCounter(benchmark::State& state, lua_State* L);
    ~LuaAllocationCounter();
    LuaAllocationCounter(const LuaAllocationCounter&) = delete;
    LuaAllocationCounter& operator=(const LuaAllocationCounter&) = delete;

private:
    static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);

    benchmark::State& m_state;
    lua_State* m_lua;
    lua_Alloc m_allocate;
    void* m_allocatorData = nullptr;
    uint64_t m_count = 0;
};

}  // namespace Zorlo::Bench
