/// A native object as the interpreter holds it: a full userdata with its class's metatable. A shared object
/// is kept alive by the box; an engine object is held by handle and tested at every use; anything else
/// (process-wide managers) is borrowed.
#pragma once

#include <any>
#include <memory>

#include "engine/base/Object.h"
#include "hotfix/bind/ClassInfo.h"

struct lua_State;

namespace Zorlo::HotBind {

/// What ends a box before its object dies: a value lent for one call, or a sub-record that its message
/// cleared. The boxes it covers share it and go inert once it has ended.
struct BoxLease {
    bool ended = false;
    /// A value lent for one call, which nothing may keep.
    bool forOneCall = false;
    /// Why the boxes are inert, after the class name: "the X <reason>".
    const char* reason = "";
};

struct Box {
    const ClassInfo* cls = nullptr;
    std::shared_ptr<void> owner;
    void* object = nullptr;   ///< As a `cls`; unused for an engine object.
    Engine::ObjectId id = 0;  ///< An engine object's.
    HotAdaptorObject* adaptor = nullptr;
    /// Shared rows of the tables: readable, never changed from the hot-update layer.
    bool readOnly = false;
    std::shared_ptr<BoxLease> lease;

    bool Ended() const { return lease && lease->ended; }
    /// Null once an engine object is destroyed or the lease has ended.
    void* Resolve() const {
        if (Ended())
            return nullptr;
        return id ? cls->fromObject(Engine::Object::Find(id)) : object;
    }
};

/// A value that the fixed layer lends to the hot-update layer for the length of one call, such as the
/// stream that a message reads from: what a script kept of it goes inert when the loan ends, and using it
/// then is an interpreter error. Pass `Arg()` where the call takes its arguments.
class CallLoan {
public:
    template <class T>
    explicit CallLoan(T& object) : m_info(&ClassInfo::Of<T>()), m_object(&object) {}
    ~CallLoan() { m_lease->ended = true; }
    CallLoan(const CallLoan&) = delete;
    CallLoan& operator=(const CallLoan&) = delete;

    /// Also what a script's read-only or leased handle becomes as a value of no declared type, so that it
    /// comes back to the layer as it went.
    struct Lent {
        const ClassInfo* info;
        void* object;
        std::shared_ptr<BoxLease> lease;
        std::shared_ptr<void> owner = nullptr;
        bool readOnly = false;
    };
    std::any Arg() const { return Lent{m_info, m_object, m_lease}; }

private:
    const ClassInfo* m_info;
    void* m_object;
    std::shared_ptr<BoxLease> m_lease =
        std::make_shared<BoxLease>(BoxLease{false, true, "lived only for the call that handed it over"});
};

/// The box at `index`: a userdata box, or the native-side object of an interpreted instance. Null for
/// anything else.
Box* BoxAt(lua_State* L, int index);

/// The native class whose class table is at `index`; null for anything else, a script's own table that
/// claims to be one included.
const ClassInfo* NativeClassAt(lua_State* L, int index);

/// For the class table at `index` of a native class whose properties its interpreted subclasses read and
/// write as fields: pushes its getters and its setters and answers 2. Answers 0, pushing nothing, for any
/// other value.
int PushFieldAccessors(lua_State* L, int index);

/// The object at `index` as a `target`. Raises an interpreter error for a value of another class, for a
/// destroyed engine object, and for a read-only one `forWrite`; nil answers null when `mayBeNil`.
void* ObjectAt(lua_State* L, int index, const ClassInfo& target, bool mayBeNil, bool forWrite = false);

/// The same as a shared owner and pointer; an adaptor is pinned for as long as the owner lives. An engine
/// object or a borrowed one has no owner.
std::pair<std::shared_ptr<void>, void*> SharedAt(lua_State* L, int index, const ClassInfo& target,
                                                 bool mayBeNil, bool forWrite = false);

/// Pushes a box. An adaptor pushes its interpreted instance instead.
void PushShared(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                bool readOnly = false);
void PushBorrowed(lua_State* L, const ClassInfo& info, void* object);
/// Pushes a box that goes inert when `lease` ends.
void PushLeased(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                std::shared_ptr<BoxLease> lease, bool readOnly = false);
void PushEngineObject(lua_State* L, const ClassInfo& info, Engine::Object* object);
/// Pushes the box of an adaptor object itself, for its instance's native slot. `owner` is empty for an
/// engine object.
void PushAdaptorBox(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                    HotAdaptorObject* adaptor);

/// The class table and metatable of a class in this domain, made bare when nothing declared it.
void PushMetatable(lua_State* L, const ClassInfo& info);

/// Raises "bad argument #index to 'Class.Member' (expected, got type)".
[[noreturn]] void ArgError(lua_State* L, int index, const std::string& expected);
/// Raises "bad argument #index to 'Class.Member' (what)", naming the bound member that runs.
[[noreturn]] void ArgumentError(lua_State* L, int index, const std::string& what);
/// The bound member that runs, "Class.Member"; the name that the script called it by for a function that no
/// class declared; empty when neither is known.
std::string CalledMember(lua_State* L);
/// Gives a native function that no class declares the name that its errors show, unless it has one.
void NameFunction(int (*function)(lua_State*), const std::string& name);

}  // namespace Zorlo::HotBind
