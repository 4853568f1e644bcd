#include "hotfix/bind/ClassBinder.h"

#include <mutex>
#include <stdexcept>
#include <typeindex>

#include "framework/core/containers/XMap.h"

namespace Zorlo::HotBind {

namespace {

// Like the classes, the enumerations are facts about the program, filed for the whole process.
using EnumReader = lua_Integer (*)(const std::any&);

XMap<std::type_index, EnumReader>& Enums() {
    static XMap<std::type_index, EnumReader> enums;
    return enums;
}

XMap<std::type_index, ListPusher>& Lists() {
    static XMap<std::type_index, ListPusher> lists;
    return lists;
}

// What each bound native function is called, "Class.Member", for the errors that it raises. A function bound
// under several names keeps the first.
struct MemberNames {
    std::mutex lock;
    XMap<lua_CFunction, std::string> names;
};

MemberNames& Names() {
    static MemberNames names;
    return names;
}

void NameMember(lua_CFunction function, const std::string& name) {
    MemberNames& names = Names();
    std::scoped_lock hold(names.lock);
    if (!names.names.Find(function))
        names.names.Set(function, name);
}

void NameProperty(lua_CFunction getter, lua_CFunction setter, const std::string& name) {
    NameMember(getter, name);
    if (setter)
        NameMember(setter, name);
}

// The tables of a class, pushed in this order by PushTables: class table, getters, setters, metatable.
void PushTables(lua_State* L, const ClassInfo& info) {
    PushMetatable(L, info);
    lua_getfield(L, -1, "__index");
    lua_getupvalue(L, -1, 1);  // class table
    lua_getupvalue(L, -2, 2);  // getters
    lua_remove(L, -3);
    lua_getfield(L, -3, "__newindex");
    lua_getupvalue(L, -1, 1);  // setters
    lua_remove(L, -2);
    lua_pushvalue(L, -4);
    lua_remove(L, -5);  // class table, getters, setters, metatable
}

// Calls the function in its upvalue on the same stack.
int CallGuarded(lua_State* L) {
    const lua_CFunction function = lua_tocfunction(L, lua_upvalueindex(1));
    return Guard(L, [L, function] { return function(L); });
}

// A class table's own properties: __index calls the getter of the name, __newindex its setter.
int IndexClass(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TFUNCTION)
        return 0;
    lua_call(L, 0, 1);
    return 1;
}

int NewIndexClass(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL)
        return luaL_error(L, "%s.%s is read only", lua_tostring(L, lua_upvalueindex(3)),
                          luaL_tolstring(L, 2, nullptr));
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// Pushes the getters and the setters of the class table at `classTable`, making its metatable the first time.
void PushStaticTables(lua_State* L, int classTable, const std::string& name) {
    classTable = lua_absindex(L, classTable);
    if (lua_getmetatable(L, classTable)) {
        lua_getfield(L, -1, "__newindex");
        if (lua_tocfunction(L, -1) != &NewIndexClass)
            throw std::logic_error("The class table of " + name + " has a metatable of another's");
        lua_getupvalue(L, -1, 2);
        lua_getupvalue(L, -2, 1);
        lua_remove(L, -3);
        lua_remove(L, -3);
        return;
    }
    lua_createtable(L, 0, 3);  // the metatable
    lua_newtable(L);           // getters
    lua_newtable(L);           // setters
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, &IndexClass, 1);
    lua_setfield(L, -4, "__index");
    lua_pushvalue(L, -1);
    lua_pushvalue(L, -3);
    lua_pushstring(L, name.c_str());
    lua_pushcclosure(L, &NewIndexClass, 3);
    lua_setfield(L, -4, "__newindex");
    lua_pushboolean(L, false);
    lua_setfield(L, -4, "__metatable");
    lua_pushvalue(L, -3);
    lua_setmetatable(L, classTable);
    lua_remove(L, -3);
}

}  // namespace

void NameFunction(lua_CFunction function, const std::string& name) { NameMember(function, name); }

std::string CalledMember(lua_State* L) {
    lua_Debug call;
    if (!lua_getstack(L, 0, &call) || !lua_getinfo(L, "nf", &call))
        return {};
    lua_CFunction function = lua_tocfunction(L, -1);
    if (function == &CallGuarded && lua_getupvalue(L, -1, 1)) {
        function = lua_tocfunction(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (function) {
        MemberNames& names = Names();
        std::scoped_lock hold(names.lock);
        if (const std::string* name = names.names.Find(function))
            return *name;
    }
    return call.name ? call.name : "";
}

ClassTables::ClassTables(lua_State* L, const ClassInfo& info, const std::string& name)
    : m_state(L), m_info(info), m_name(name) {
    PushTables(L, info);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&info));
    lua_setfield(L, -5, HotDomain::kClassInfoKey);
    lua_pushstring(L, name.c_str());
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -4);
    lua_setglobal(L, name.c_str());
    lua_pop(L, 4);
}

void ClassTables::SetFunction(const char* name, lua_CFunction function) {
    NameMember(function, m_name + "." + name);
    PushTables(m_state, m_info);
    lua_pushcfunction(m_state, function);
    lua_setfield(m_state, -5, name);
    lua_pop(m_state, 4);
}

void ClassTables::SetGuardedFunction(const char* name, lua_CFunction function) {
    NameMember(function, m_name + "." + name);
    PushTables(m_state, m_info);
    lua_pushcfunction(m_state, function);
    lua_pushcclosure(m_state, &CallGuarded, 1);
    lua_setfield(m_state, -5, name);
    lua_pop(m_state, 4);
}

void ClassTables::SetProperty(const char* name, lua_CFunction getter, lua_CFunction setter) {
    NameProperty(getter, setter, m_name + "." + name);
    PushTables(m_state, m_info);
    lua_pushcfunction(m_state, getter);
    lua_setfield(m_state, -4, name);
    if (setter) {
        lua_pushcfunction(m_state, setter);
        lua_setfield(m_state, -3, name);
    }
    lua_pop(m_state, 4);
}

void ClassTables::SetStaticProperty(const char* name, lua_CFunction getter, lua_CFunction setter) {
    NameProperty(getter, setter, m_name + "." + name);
    PushTables(m_state, m_info);
    lua_pushstring(m_state, name);
    lua_pushnil(m_state);
    lua_rawset(m_state, -6);  // a method of the name would hide the property
    PushStaticTables(m_state, -4, m_name);
    lua_pushcfunction(m_state, getter);
    lua_setfield(m_state, -3, name);
    if (setter)
        lua_pushcfunction(m_state, setter);
    else
        lua_pushnil(m_state);
    lua_setfield(m_state, -2, name);
    lua_pop(m_state, 6);
}

void ClassTables::SetGuardedProperty(const char* name, lua_CFunction getter, lua_CFunction setter) {
    NameProperty(getter, setter, m_name + "." + name);
    PushTables(m_state, m_info);
    lua_pushcfunction(m_state, getter);
    lua_pushcclosure(m_state, &CallGuarded, 1);
    lua_setfield(m_state, -4, name);
    if (setter) {
        lua_pushcfunction(m_state, setter);
        lua_pushcclosure(m_state, &CallGuarded, 1);
        lua_setfield(m_state, -3, name);
    }
    lua_pop(m_state, 4);
}

void ClassTables::SetValue(const char* name, lua_Integer value) {
    PushTables(m_state, m_info);
    lua_pushinteger(m_state, value);
    lua_setfield(m_state, -5, name);
    lua_pop(m_state, 4);
}

void ClassTables::Inherit(const ClassInfo& base) {
    lua_State* L = m_state;
    const int top = lua_gettop(L);
    PushTables(L, m_info);
    PushTables(L, base);
    // Members of the base that the class does not have itself: methods, getters, setters.
    for (int part = 0; part < 3; ++part) {
        const int from = top + 5 + part;
        const int to = top + 1 + part;
        lua_pushnil(L);
        while (lua_next(L, from)) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_tostring(L, -2)[0] != '_') {
                lua_pushvalue(L, -2);
                if (lua_rawget(L, to) == LUA_TNIL) {
                    lua_pop(L, 1);
                    lua_pushvalue(L, -2);
                    lua_pushvalue(L, -2);
                    lua_rawset(L, to);
                } else {
                    lua_pop(L, 1);
                }
            }
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
}

std::optional<lua_Integer> EnumValueIn(const std::any& value) {
    const EnumReader* found = Enums().Find(value.type());
    return found ? std::optional((*found)(value)) : std::nullopt;
}

ListPusher ListPusherOf(const std::type_info& type) {
    const ListPusher* found = Lists().Find(type);
    return found ? *found : nullptr;
}

void FileList(const std::type_info& type, ListPusher pusher) { Lists().Set(type, pusher); }

void EnumBinder::File(const std::type_info& type, lua_Integer (*read)(const std::any&)) {
    Enums().Set(type, read);
}

EnumBinder::EnumBinder(lua_State* L, const char* name) : m_state(L) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
    m_table = lua_gettop(L);
}

EnumBinder::~EnumBinder() { lua_remove(m_state, m_table); }

EnumBinder& EnumBinder::Number(const char* name, lua_Integer value) {
    lua_pushinteger(m_state, value);
    lua_setfield(m_state, m_table, name);
    return *this;
}

}  // namespace Zorlo::HotBind
