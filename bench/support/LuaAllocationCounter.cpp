#include "support/LuaAllocationCounter.h"

namespace Zorlo::Bench {

LuaAllocationCounter::LuaAllocationCounter(benchmark::State& state, lua_State* L)
    : m_state(state), m_lua(L), m_allocate(lua_getallocf(L, &m_allocatorData)) {
    lua_setallocf(L, &Allocate, this);
}

LuaAllocationCounter::~LuaAllocationCounter() {
    lua_setallocf(m_lua, m_allocate, m_allocatorData);
    const auto count = static_cast<double>(m_count);
    m_state.counters["lua_allocs"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

// Without a block, the old size is the kind of object that Lua makes, not a size.
void* LuaAllocationCounter::Allocate(void* self, void* block, size_t oldSize, size_t newSize) {
    auto& counter = *static_cast<LuaAllocationCounter*>(self);
    if (newSize > 0 && (!block || newSize > oldSize))
        ++counter.m_count;
    return counter.m_allocate(counter.m_allocatorData, block, oldSize, newSize);
}

}  // namespace Zorlo::Bench
