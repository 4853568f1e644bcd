/// A native object as the interpreter holds it: a full userdata with its class's metatable. A shared object
/// is kept alive by the box; an engine object is held by handle and tested at every use; anything else
/// (process-wide managers) is borrowed.
#pragma once

#include <memory>

#include "engine/base/Object.h"
#include "hotfix/bind/ClassInfo.h"

struct lua_State;

namespace Zorlo::HotBind {

struct Box {
    const ClassInfo* cls = nullptr;
    std::shared_ptr<void> owner;
    void* object = nullptr;   ///< As a `cls`; unused for an engine object.
    Engine::ObjectId id = 0;  ///< An engine object's.
    HotAdaptorObject* adaptor = nullptr;
    /// Shared rows of the tables: readable, never changed from the hot-update layer.
    bool readOnly = false;

    /// Null once an engine object is destroyed.
    void* Resolve() const { return id ? cls->fromObject(Engine::Object::Find(id)) : object; }
};

/// The box at `index`: a userdata box, or the native-side object of an interpreted instance. Null for
/// anything else.
Box* BoxAt(lua_State* L, int index);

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
void PushEngineObject(lua_State* L, const ClassInfo& info, Engine::Object* object);
/// Pushes the box of an adaptor object itself, for its instance's native slot. `owner` is empty for an
/// engine object.
void PushAdaptorBox(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                    HotAdaptorObject* adaptor);

/// The class table and metatable of a class in this domain, made bare when nothing declared it.
void PushMetatable(lua_State* L, const ClassInfo& info);

/// Raises "bad argument #index (expected, got type)".
[[noreturn]] void ArgError(lua_State* L, int index, const std::string& expected);

}  // namespace Zorlo::HotBind
