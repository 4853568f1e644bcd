/// The real interpreter on the bare framework: a test loads Lua source as the hot-update layer.
#pragma once

#include <lua.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {

/// The texts that the layer's code appended to its global list Trace, which starts afresh.
inline std::vector<std::string> TakeLayerTrace(HotDomain& domain) {
    std::vector<std::string> trace;
    lua_State* L = domain.State();
    lua_getglobal(L, "Trace");
    for (lua_Integer i = 1; lua_rawgeti(L, -1, i) == LUA_TSTRING; ++i) {
        trace.emplace_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    domain.RunChunk("Trace = {}", "=test");
    return trace;
}

class HotfixTest : public FrameworkTest {
protected:
    /// Loads `source` as the layer's one chunk; fails the test when it does not run.
    void Load(std::string_view source) { ASSERT_TRUE(m_impl.LoadAssembly(AsBytes(source))); }

    /// As HotfixMgr::CreateInstance<T> asks for it.
    template <class T>
    std::shared_ptr<T> Make(std::string_view typeName) {
        return std::static_pointer_cast<T>(m_impl.CreateInstance(typeName, HotType::Of<T>()));
    }

    HotDomain& Domain() { return *m_impl.Domain(); }

    /// Runs a Lua statement in the loaded domain.
    void Run(std::string_view statement) { Domain().RunChunk(statement, "=test"); }

    /// The texts that the layer's code appended to its global list Trace, which starts afresh.
    std::vector<std::string> Trace() { return TakeLayerTrace(Domain()); }

    /// Whatever native code pushed for a call, it took back.
    void TearDown() override {
        if (m_impl.Domain()) {
            EXPECT_EQ(lua_gettop(Domain().State()), 0);
        }
    }

    HotfixImpl_Interpreter m_impl;
};

}  // namespace Zorlo::Testing
