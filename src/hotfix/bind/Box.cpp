#include "hotfix/bind/Box.h"

#include <lua.hpp>

#include "hotfix/HotAdaptorObject.h"
#include "hotfix/HotDomain.h"

namespace Zorlo::HotBind {

namespace {

int CollectBox(lua_State* L) {
    if (auto* box = static_cast<Box*>(lua_touserdata(L, 1)))
        box->~Box();
    return 0;
}

int CompareBoxes(lua_State* L) {
    const Box* left = BoxAt(L, 1);
    const Box* right = BoxAt(L, 2);
    lua_pushboolean(L, left && right && left->Resolve() &&
                           left->cls->CastTo(left->Resolve(), *right->cls) == right->Resolve());
    return 1;
}

int BoxText(lua_State* L) {
    const Box* box = BoxAt(L, 1);
    if (!box)
        return 0;
    if (box->Ended())
        lua_pushfstring(L, "%s (inert)", box->cls->name.c_str());
    else if (box->id && !box->Resolve())
        lua_pushfstring(L, "%s (destroyed)", box->cls->name.c_str());
    else
        lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->Resolve());
    return 1;
}

// Methods live in the class table; properties are getters and setters beside it.
int IndexBox(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL)
        return 1;
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    return 0;
}

int NewIndexBox(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TFUNCTION) {
        const Box* box = BoxAt(L, 1);
        return luaL_error(L, "%s has no settable property %s", box ? box->cls->name.c_str() : "?",
                          luaL_tolstring(L, 2, nullptr));
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

Box& NewBox(lua_State* L, const ClassInfo& info) {
    void* memory = lua_newuserdatauv(L, sizeof(Box), 0);
    Box* box = new (memory) Box();
    box->cls = &info;
    PushMetatable(L, info);
    lua_setmetatable(L, -2);
    return *box;
}

}  // namespace

void PushMetatable(lua_State* L, const ClassInfo& info) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &info) == LUA_TTABLE)
        return;
    lua_pop(L, 1);
    // A class that no declaration has made in this domain: opaque, with no members.
    lua_newtable(L);  // the class table
    lua_newtable(L);  // getters
    lua_newtable(L);  // setters
    lua_newtable(L);  // the metatable
    lua_insert(L, -4);
    lua_pushcclosure(L, &NewIndexBox, 1);
    lua_setfield(L, -4, "__newindex");
    lua_pushcclosure(L, &IndexBox, 2);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &CollectBox);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, &CompareBoxes);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, &BoxText);
    lua_setfield(L, -2, "__tostring");
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__name");
    // Out of the interpreted code's reach: its finaliser, called on anything, would free what is no box.
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &info);
}

namespace {

/// Only a userdata whose metatable is a box's is a box: a script can put any value where one belongs.
Box* UserdataBoxAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    lua_getfield(L, -1, "__gc");
    const bool isBox = lua_tocfunction(L, -1) == &CollectBox;
    lua_pop(L, 2);
    return isBox ? static_cast<Box*>(lua_touserdata(L, index)) : nullptr;
}

}  // namespace

Box* BoxAt(lua_State* L, int index) {
    index = lua_absindex(L, index);
    if (lua_type(L, index) == LUA_TTABLE) {
        // A script may write the native slot of any table of its own.
        lua_pushstring(L, HotDomain::kNativeKey);
        lua_rawget(L, index);
        Box* box = UserdataBoxAt(L, -1);
        lua_pop(L, 1);
        return box;
    }
    return UserdataBoxAt(L, index);
}

const ClassInfo* NativeClassAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE)
        return nullptr;
    index = lua_absindex(L, index);
    const StackGuard guard(L);
    lua_pushstring(L, HotDomain::kClassInfoKey);
    if (lua_rawget(L, index) != LUA_TLIGHTUSERDATA)
        return nullptr;
    void* claimed = lua_touserdata(L, -1);
    // The claim holds only when the class's own tables in this domain name this very table, which is
    // checked before the pointer is trusted.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, claimed) != LUA_TTABLE ||
        lua_getfield(L, -1, "__index") != LUA_TFUNCTION || lua_tocfunction(L, -1) != &IndexBox ||
        !lua_getupvalue(L, -1, 1) || !lua_rawequal(L, -1, index))
        return nullptr;
    return static_cast<const ClassInfo*>(claimed);
}

int PushFieldAccessors(lua_State* L, int index) {
    const ClassInfo* native = NativeClassAt(L, index);
    if (!native || !native->fieldsInSubclasses)
        return 0;
    PushMetatable(L, *native);
    lua_getfield(L, -1, "__index");
    lua_getupvalue(L, -1, 2);  // getters
    lua_getfield(L, -3, "__newindex");
    lua_getupvalue(L, -1, 1);  // setters
    lua_remove(L, -2);
    lua_remove(L, -3);
    lua_remove(L, -3);  // getters, setters
    return 2;
}

void ArgError(lua_State* L, int index, const std::string& expected) {
    const Box* box = BoxAt(L, index);
    std::string got = box ? box->cls->name : luaL_typename(L, index);
    // A script's instance goes by its class's name, not by its native half's.
    if (std::string own = HotDomain::Of(L).ClassNameOf(L, index); !own.empty())
        got = std::move(own);
    ArgumentError(L, index, expected + " expected, got " + got);
}

void ArgumentError(lua_State* L, int index, const std::string& what) {
    const std::string member = CalledMember(L);
    if (member.empty())
        luaL_error(L, "bad argument #%d (%s)", index, what.c_str());
    else
        luaL_error(L, "bad argument #%d to '%s' (%s)", index, member.c_str(), what.c_str());
    std::abort();  // luaL_error does not return.
}

void* ObjectAt(lua_State* L, int index, const ClassInfo& target, bool mayBeNil, bool forWrite) {
    if (mayBeNil && lua_isnoneornil(L, index))
        return nullptr;
    const Box* box = BoxAt(L, index);
    if (!box)
        ArgError(L, index, target.name);
    void* object = box->Resolve();
    if (!object && box->Ended()) {
        ArgumentError(L, index, "the " + box->cls->name + " " + box->lease->reason);
    }
    if (!object) {
        ArgumentError(L, index, "the " + box->cls->name + " has been destroyed");
    }
    void* cast = box->cls->CastTo(object, target);
    if (!cast)
        ArgError(L, index, target.name);
    if (forWrite && box->readOnly) {
        ArgumentError(L, index, "the " + box->cls->name + " is read only");
    }
    return cast;
}

std::pair<std::shared_ptr<void>, void*> SharedAt(lua_State* L, int index, const ClassInfo& target,
                                                 bool mayBeNil, bool forWrite) {
    void* object = ObjectAt(L, index, target, mayBeNil, forWrite);
    if (!object)
        return {};
    Box* box = BoxAt(L, index);
    if (box->lease && box->lease->forOneCall) {
        ArgumentError(L, index, "the " + box->cls->name + " lives only for this call and cannot be kept");
    }
    if (box->adaptor)
        return {box->adaptor->PinnedOwner(L), object};
    return {box->owner, object};
}

namespace {

/// The key in the registry of the table of the boxes that the interpreter holds, by their objects'
/// addresses. Its values are weak: a box that nothing else holds goes, and its entry with it, before its
/// finaliser runs.
const char kHeldBoxes = 0;

void PushHeldBoxes(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kHeldBoxes) == LUA_TTABLE)
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kHeldBoxes);
}

bool SameOwner(const std::shared_ptr<void>& a, const std::shared_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

/// Whether a box holds all that `wanted` would.
bool Holds(const Box& box, const Box& wanted) {
    return box.cls == wanted.cls && box.object == wanted.object && box.id == wanted.id &&
           box.adaptor == wanted.adaptor && box.readOnly == wanted.readOnly && !box.lease &&
           SameOwner(box.owner, wanted.owner);
}

/// Pushes a box that holds what `wanted` does. A frame hands the interpreter the same objects again and
/// again, and each would cost a box and its collection: a box that the interpreter still holds and that
/// holds the same is pushed again instead, which no member, comparison or text can tell from a new one.
void PushBox(lua_State* L, const void* address, Box wanted) {
    PushHeldBoxes(L);
    lua_rawgetp(L, -1, address);
    if (const Box* held = UserdataBoxAt(L, -1); held && Holds(*held, wanted)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    Box& box = NewBox(L, *wanted.cls);
    box = std::move(wanted);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, address);
    lua_remove(L, -2);
}

}  // namespace

void PushShared(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                bool readOnly) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    HotAdaptorObject* adaptor = info.asAdaptor ? info.asAdaptor(object) : nullptr;
    if (adaptor && adaptor->PushInstance(L))
        return;
    Box wanted;
    wanted.cls = &info;
    wanted.owner = std::move(owner);
    wanted.object = object;
    wanted.adaptor = adaptor;
    wanted.readOnly = readOnly;
    PushBox(L, object, std::move(wanted));
}

void PushAdaptorBox(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                    HotAdaptorObject* adaptor) {
    Box& box = NewBox(L, info);
    if (info.fromObject) {
        box.id = static_cast<Engine::Object*>(object)->Id();
        return;  // The engine owns it; its instance holds it by handle.
    }
    box.owner = std::move(owner);
    box.object = object;
    box.adaptor = adaptor;
}

void PushLeased(lua_State* L, const ClassInfo& info, std::shared_ptr<void> owner, void* object,
                std::shared_ptr<BoxLease> lease, bool readOnly) {
    if (!object || (lease && lease->ended)) {
        lua_pushnil(L);
        return;
    }
    Box& box = NewBox(L, info);
    box.owner = std::move(owner);
    box.object = object;
    box.readOnly = readOnly;
    box.lease = std::move(lease);
}

void PushBorrowed(lua_State* L, const ClassInfo& info, void* object) {
    PushShared(L, info, nullptr, object, false);
}

void PushEngineObject(lua_State* L, const ClassInfo& info, Engine::Object* object) {
    if (!object || object->IsDying()) {
        lua_pushnil(L);
        return;
    }
    // The most derived class that the domain knows shows the most members.
    const ClassInfo* dynamic = ClassInfo::ByType(typeid(*object));
    const ClassInfo& shown = dynamic && dynamic->fromObject && dynamic->IsA(info) ? *dynamic : info;
    if (shown.asAdaptor) {
        if (HotAdaptorObject* adaptor = shown.asAdaptor(shown.fromObject(object));
            adaptor && adaptor->PushInstance(L))
            return;
    }
    Box wanted;
    wanted.cls = &shown;
    wanted.id = object->Id();
    PushBox(L, object, std::move(wanted));
}

}  // namespace Zorlo::HotBind
