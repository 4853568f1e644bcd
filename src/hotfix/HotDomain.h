/// One interpreter of the hot-update layer: a Lua state that runs text chunks with a reduced set of
/// libraries, and what native code needs to reach the classes that those chunks declare. A class is a table
/// under the global ZHotfix, made by the chunk's `class(fullName, base)`; its base is another interpreted
/// class or a native class that has an adaptor. Main thread only.
///
/// The domain is owned through a shared pointer, and whatever refers into it from outside holds it weakly:
/// once it is closed those references do nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"

struct lua_State;
struct lua_Debug;

namespace Zorlo {

class AdaptorRegistry;
class DelegateRegistry;
namespace HotBind {
class ClassInfo;
}

class HotDomain : public std::enable_shared_from_this<HotDomain> {
public:
    /// Names under which the domain keeps its own things.
    static constexpr const char* kNativeKey = "__native";        ///< An instance's native-side object.
    static constexpr const char* kClassInfoKey = "__classinfo";  ///< Marks a native class table.
    static constexpr const char* kClassNameKey = "__name";
    static constexpr const char* kBaseKey = "__base";

    static std::shared_ptr<HotDomain> Create();
    ~HotDomain();
    HotDomain(const HotDomain&) = delete;
    HotDomain& operator=(const HotDomain&) = delete;

    /// The domain that runs `L`, which must be one.
    static HotDomain& Of(lua_State* L);
    lua_State* State() const { return m_state; }

    /// Compiles a text chunk (binary chunks are refused) and runs it. Throws HotError.
    void RunChunk(std::string_view source, const std::string& chunkName);

    /// Calls the function below `nargs` arguments on the stack, protected, with a traceback. On success
    /// leaves `nresults` values; on failure leaves nothing and throws HotError.
    void Call(int nargs, int nresults) { Call(m_state, nargs, nresults); }
    /// The same on a thread of the domain, such as the coroutine that runs a bound function.
    void Call(lua_State* L, int nargs, int nresults);

    // Classes. These leave the stack as they found it, unless they say that they push. Without a thread
    // they work on the main one.

    /// Pushes the table of an interpreted class by full name; false, and nothing pushed, when there is none.
    bool PushClass(std::string_view fullName) { return PushClass(m_state, fullName); }
    bool PushClass(lua_State* L, std::string_view fullName);
    /// The native class that the class at `index` (an interpreted one) stands on, or null.
    const HotBind::ClassInfo* NativeBaseOf(int index) { return NativeBaseOf(m_state, index); }
    const HotBind::ClassInfo* NativeBaseOf(lua_State* L, int index);
    /// The full name of the class at `index`; empty for a table that is no interpreted class.
    std::string ClassNameOf(int index) { return ClassNameOf(m_state, index); }
    std::string ClassNameOf(lua_State* L, int index);
    /// Pushes the function `name` that the interpreted class at `index` or one of its interpreted bases
    /// defines, taking `paramCount` parameters after self when `isInstance` (or any number when variadic).
    bool PushMethod(int classIndex, std::string_view name, int paramCount, bool isInstance) {
        return PushMethod(m_state, classIndex, name, paramCount, isInstance);
    }
    bool PushMethod(lua_State* L, int classIndex, std::string_view name, int paramCount, bool isInstance);
    /// True for a Lua function (not a native one).
    static bool IsInterpretedFunction(lua_State* L, int index);

    /// Pushes a new instance of the class at `classIndex`, with its native-side object made by the
    /// class's adaptor when it stands on a native base. Throws HotError for a native base without one.
    void PushNewInstance(int classIndex) { PushNewInstance(m_state, classIndex); }
    void PushNewInstance(lua_State* L, int classIndex);
    /// Runs the constructor `ctor` of the instance at `index` when its class has one for that many
    /// arguments; the arguments are the `nargs` values on top, which it pops. Throws HotError.
    void RunConstructor(int index, int nargs) { RunConstructor(m_state, index, nargs); }
    void RunConstructor(lua_State* L, int index, int nargs);

    /// Files a value in a table of weak references and answers its key (> 0).
    int Remember(int index) { return Remember(m_state, index); }
    int Remember(lua_State* L, int index);
    /// Pushes what Remember filed; false, and nothing pushed, once it is gone.
    bool PushRemembered(int key) { return PushRemembered(m_state, key); }
    bool PushRemembered(lua_State* L, int key);
    void Forget(int key);

    AdaptorRegistry& Adaptors() { return *m_adaptors; }
    DelegateRegistry& Delegates() { return *m_delegates; }

    /// Runs at every line while set; the debug service uses it. Empty switches the hook off.
    void SetLineHook(Delegate<void(lua_State*, const char* source, int line)> hook);

private:
    HotDomain();
    static void OnHook(lua_State* L, lua_Debug* record);
    /// Asks the native half of each living instance to drop the values that the script handed it: one that
    /// pins its own instance holds the adaptor from inside, and closing the state alone would leave it.
    void ReleaseAdaptorValues();

    lua_State* m_state = nullptr;
    int m_weakTable = 0;
    int m_nextKey = 0;
    std::unique_ptr<AdaptorRegistry> m_adaptors;
    std::unique_ptr<DelegateRegistry> m_delegates;
    Delegate<void(lua_State*, const char*, int)> m_lineHook;
};

/// Restores the stack's height when it goes out of scope.
class StackGuard {
public:
    explicit StackGuard(lua_State* L);
    ~StackGuard();
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* m_state;
    int m_top;
};

}  // namespace Zorlo
