#include "hotfix/HotDomain.h"

#include <lua.hpp>

#include <utility>
#include <vector>

#include "hotfix/HotAdaptorObject.h"
#include "hotfix/HotError.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/DelegateRegistry.h"

namespace Zorlo {

namespace {

constexpr const char* kTraceKey = "zhotfix.trace";
// How many classes a class's chain of bases may hold; a longer one, which only a chain that loops back on
// itself can be in practice, ends every walk along it.
constexpr int kMaxBases = 200;

// Declares classes. A class is a table that its instances take as metatable; its base, interpreted or
// native, stands behind it through the class's own metatable, so that lookups fall through the chain.
// Where the native base lets its subclasses use its properties as fields, an instance reads what it does
// not hold itself from the native getters, and writes a native property through its setter.
constexpr std::string_view kPrelude = R"lua(
local rawget, rawset, setmetatable, type, error, tostring = rawget, rawset, setmetatable, type, error, tostring
local newInstance, fieldAccessors, kMaxBases = ...
ZHotfix = {}
local function nameOf(self) return rawget(getmetatable(self), "__name") end
function class(fullName, base)
    if type(fullName) ~= "string" or fullName:sub(1, 8) ~= "ZHotfix." or #fullName == 8 then
        error("a class is named ZHotfix.<name>, not " .. tostring(fullName), 2)
    end
    if base ~= nil and type(base) ~= "table" then error("the base of " .. fullName .. " is no class", 2) end
    local holder, parts = _G, {}
    for part in fullName:gmatch("[^%.]+") do parts[#parts + 1] = part end
    for i = 1, #parts - 1 do
        local inner = rawget(holder, parts[i])
        if inner == nil then inner = {}; rawset(holder, parts[i], inner) end
        holder = inner
    end
    local cls = rawget(holder, parts[#parts]) or {}
    local depth, above = 0, base
    while above ~= nil do
        if rawequal(above, cls) then error("the class " .. fullName .. " cannot stand on itself", 2) end
        depth = depth + 1
        if depth > kMaxBases then error("the bases of " .. fullName .. " go too deep", 2) end
        above = rawget(above, "__base")
    end
    cls.__name, cls.__base, cls.__index, cls.__newindex, cls.__tostring = fullName, base, cls, nil, nameOf
    local native = base
    while native ~= nil and rawget(native, "__classinfo") == nil do native = rawget(native, "__base") end
    if native ~= nil then
        local index, newIndex = fieldAccessors(native, cls, fullName)
        if index ~= nil then cls.__index, cls.__newindex = index, newIndex end
    end
    cls.New = function(...) return newInstance(cls, ...) end
    if base ~= nil then setmetatable(cls, { __index = base }) end
    rawset(holder, parts[#parts], cls)
    return cls
end
)lua";

int Traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (!message) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
            message = lua_tostring(L, -1);
        else
            message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, nullptr, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceKey);
    lua_pushstring(L, message);
    return 1;
}

// An instance of the class in argument 1, made with the constructor that takes the other arguments, and with
// its native-side object when the class stands on a native base.
int NewInstance(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    HotDomain& domain = HotDomain::Of(L);
    if (domain.ClassNameOf(L, 1).empty())
        return luaL_error(L, "bad argument #1 (an interpreted class expected)");
    const int nargs = lua_gettop(L) - 1;
    std::string failure;
    try {
        domain.PushNewInstance(L, 1);
        lua_insert(L, 2);  // class, instance, arguments
        domain.RunConstructor(L, 2, nargs);
        return 1;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    return luaL_error(L, "%s", failure.c_str());
}

// An instance's lookup of what it does not hold itself: its class's chain, then the native getters.
int IndexInstance(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_gettable(L, lua_upvalueindex(1)) != LUA_TNIL)
        return 1;
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TFUNCTION)
        return 0;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

// An instance's write of a field that it does not hold: a native property through its setter, a read-only
// one refused, anything else the instance's own.
int NewIndexInstance(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL)
        return luaL_error(L, "%s has no settable field %s", lua_tostring(L, lua_upvalueindex(3)),
                          luaL_tolstring(L, 2, nullptr));
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// For the native class table in argument 1, when its subclasses use its properties as fields: the lookup
// and the write of the instances of the class in argument 2, named in argument 3. Nothing otherwise.
int FieldAccessors(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    luaL_checktype(L, 3, LUA_TSTRING);
    lua_settop(L, 3);
    if (HotBind::PushFieldAccessors(L, 1) == 0)
        return 0;  // class, name, getters, setters
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 4);
    lua_pushcclosure(L, &IndexInstance, 2);
    lua_pushvalue(L, 5);
    lua_pushvalue(L, 4);
    lua_pushvalue(L, 3);
    lua_pushcclosure(L, &NewIndexInstance, 3);
    return 2;
}

// `load` of text only, from a string: binary chunks can break the interpreter's memory.
int LoadText(lua_State* L) {
    size_t length = 0;
    const char* source = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, source);
    const bool hasEnvironment = !lua_isnone(L, 4);
    if (luaL_loadbufferx(L, source, length, name, "t") != LUA_OK) {
        luaL_pushfail(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnvironment) {
        lua_pushvalue(L, 4);
        if (!lua_setupvalue(L, -2, 1))
            lua_pop(L, 1);
    }
    return 1;
}

void OpenLibraries(lua_State* L) {
    static constexpr luaL_Reg kLibraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    // Files are out of reach, and the console belongs to the program's results.
    for (const char* name : {"dofile", "loadfile", "print"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushcfunction(L, &LoadText);
    lua_setglobal(L, "load");
}

bool MatchesCount(lua_State* L, int functionIndex, int paramCount, bool isInstance) {
    lua_Debug record;
    lua_pushvalue(L, functionIndex);
    lua_getinfo(L, ">u", &record);
    return record.isvararg || record.nparams == paramCount + (isInstance ? 1 : 0);
}

}  // namespace

std::shared_ptr<HotDomain> HotDomain::Create() { return std::shared_ptr<HotDomain>(new HotDomain()); }

HotDomain::HotDomain()
    : m_adaptors(std::make_unique<AdaptorRegistry>()), m_delegates(std::make_unique<DelegateRegistry>()) {
    m_state = luaL_newstate();
    if (!m_state)
        throw std::bad_alloc();
    *static_cast<HotDomain**>(lua_getextraspace(m_state)) = this;
    OpenLibraries(m_state);
    lua_newtable(m_state);
    lua_newtable(m_state);
    lua_pushliteral(m_state, "v");
    lua_setfield(m_state, -2, "__mode");
    lua_setmetatable(m_state, -2);
    m_weakTable = luaL_ref(m_state, LUA_REGISTRYINDEX);
    const StackGuard guard(m_state);
    if (luaL_loadbufferx(m_state, kPrelude.data(), kPrelude.size(), "=prelude", "t") != LUA_OK)
        throw std::logic_error(lua_tostring(m_state, -1));
    lua_pushcfunction(m_state, &NewInstance);
    lua_pushcfunction(m_state, &FieldAccessors);
    lua_pushinteger(m_state, kMaxBases);
    Call(3, 0);
}

HotDomain::~HotDomain() {
    // References from outside hold the domain weakly, and have expired by now: the finalisers that closing
    // runs find it gone.
    ReleaseAdaptorValues();
    lua_close(m_state);
}

void HotDomain::ReleaseAdaptorValues() {
    // Every instance with a native half was filed when its adaptor was bound, and those still alive are in
    // the table. They are gathered first, with their owners, so that what the adaptors free cannot change
    // the table while it is walked, nor free an adaptor before its turn.
    std::vector<std::pair<std::shared_ptr<void>, HotAdaptorObject*>> adaptors;
    lua_State* L = m_state;
    const StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_weakTable);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (const HotBind::Box* box = HotBind::BoxAt(L, -1); box && box->adaptor)
            adaptors.emplace_back(box->owner, box->adaptor);
        lua_pop(L, 1);
    }
    for (const auto& [owner, adaptor] : adaptors)
        adaptor->OnDomainClosing();
}

HotDomain& HotDomain::Of(lua_State* L) { return **static_cast<HotDomain**>(lua_getextraspace(L)); }

void HotDomain::RunChunk(std::string_view source, const std::string& chunkName) {
    const StackGuard guard(m_state);
    if (luaL_loadbufferx(m_state, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK) {
        std::string message = lua_tostring(m_state, -1) ? lua_tostring(m_state, -1) : "cannot load the chunk";
        throw HotError(message, {});
    }
    Call(0, 0);
}

void HotDomain::Call(lua_State* L, int nargs, int nresults) {
    const int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, &Traceback);
    lua_insert(L, base);
    const int status = lua_pcall(L, nargs, nresults, base);
    if (status == LUA_OK) {
        lua_remove(L, base);
        return;
    }
    std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "the call failed";
    std::string stack;
    if (status == LUA_ERRRUN && lua_getfield(L, LUA_REGISTRYINDEX, kTraceKey) == LUA_TSTRING)
        stack = lua_tostring(L, -1);
    lua_settop(L, base - 1);
    lua_pushnil(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceKey);
    throw HotError(message, std::move(stack));
}

bool HotDomain::PushClass(lua_State* L, std::string_view fullName) {
    const int top = lua_gettop(L);
    lua_pushglobaltable(L);
    size_t start = 0;
    while (start <= fullName.size()) {
        const size_t dot = std::min(fullName.find('.', start), fullName.size());
        const std::string_view part = fullName.substr(start, dot - start);
        if (part.empty() || lua_type(L, -1) != LUA_TTABLE)
            break;
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        start = dot + 1;
        if (dot == fullName.size()) {
            // Only what class() made is a class: a table that names itself so.
            if (lua_type(L, -1) == LUA_TTABLE && ClassNameOf(L, -1) == fullName)
                return true;
            break;
        }
    }
    lua_settop(L, top);
    return false;
}

std::string HotDomain::ClassNameOf(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE)
        return {};
    const StackGuard guard(L);
    lua_getfield(L, index, kClassNameKey);  // Through the chain: the instance's class, then the bases.
    return lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : std::string();
}

const HotBind::ClassInfo* HotDomain::NativeBaseOf(lua_State* L, int index) {
    const StackGuard guard(L);
    lua_pushvalue(L, index);
    for (int depth = 0; depth <= kMaxBases && lua_type(L, -1) == LUA_TTABLE; ++depth) {
        if (const HotBind::ClassInfo* native = HotBind::NativeClassAt(L, -1))
            return native;
        lua_pushstring(L, kBaseKey);
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    return nullptr;
}

bool HotDomain::PushMethod(lua_State* L, int classIndex, std::string_view name, int paramCount,
                           bool isInstance) {
    const int top = lua_gettop(L);
    lua_pushvalue(L, classIndex);
    for (int depth = 0; depth <= kMaxBases && lua_type(L, -1) == LUA_TTABLE; ++depth) {
        lua_pushstring(L, kClassInfoKey);
        if (lua_rawget(L, -2) != LUA_TNIL)
            break;  // A native class: its methods are not the interpreted class's.
        lua_pop(L, 1);
        lua_pushlstring(L, name.data(), name.size());
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1) && MatchesCount(L, -1, paramCount, isInstance)) {
            lua_replace(L, top + 1);
            lua_settop(L, top + 1);
            return true;
        }
        lua_pop(L, 1);
        lua_pushstring(L, kBaseKey);
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    lua_settop(L, top);
    return false;
}

bool HotDomain::IsInterpretedFunction(lua_State* L, int index) {
    return lua_isfunction(L, index) && !lua_iscfunction(L, index);
}

void HotDomain::PushNewInstance(lua_State* L, int classIndex) {
    classIndex = lua_absindex(L, classIndex);
    lua_newtable(L);
    lua_pushvalue(L, classIndex);
    lua_setmetatable(L, -2);
    const HotBind::ClassInfo* native = NativeBaseOf(L, classIndex);
    if (!native)
        return;
    const CrossBindingAdaptor* adaptor = m_adaptors->Find(*native);
    if (!adaptor) {
        const std::string name = ClassNameOf(L, classIndex);
        lua_pop(L, 1);
        throw HotError("The class " + name + " stands on a native class that has no adaptor.", {});
    }
    adaptor->Attach(*this, L, lua_gettop(L));
}

void HotDomain::RunConstructor(lua_State* L, int index, int nargs) {
    index = lua_absindex(L, index);
    lua_getmetatable(L, index);
    const int classIndex = lua_gettop(L);
    if (!PushMethod(L, classIndex, "ctor", nargs, true)) {
        lua_getfield(L, classIndex, "ctor");
        const bool hasOther = !lua_isnil(L, -1);
        const std::string name = ClassNameOf(L, classIndex);
        lua_settop(L, classIndex - 1 - nargs);
        if (hasOther || nargs > 0)
            throw HotError("No constructor of " + name + " takes " + std::to_string(nargs) + " arguments.",
                           {});
        return;
    }
    lua_remove(L, classIndex);    // arguments, function
    lua_insert(L, -(nargs + 1));  // function, arguments
    lua_pushvalue(L, index);
    lua_insert(L, -(nargs + 1));  // function, instance, arguments
    Call(L, nargs + 1, 0);
}

int HotDomain::Remember(lua_State* L, int index) {
    index = lua_absindex(L, index);
    const int key = ++m_nextKey;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_weakTable);
    lua_pushvalue(L, index);
    lua_rawseti(L, -2, key);
    lua_pop(L, 1);
    return key;
}

bool HotDomain::PushRemembered(lua_State* L, int key) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_weakTable);
    lua_rawgeti(L, -1, key);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

void HotDomain::Forget(int key) {
    lua_State* L = m_state;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_weakTable);
    lua_pushnil(L);
    lua_rawseti(L, -2, key);
    lua_pop(L, 1);
}

void HotDomain::SetLineHook(Delegate<void(lua_State*, const char*, int)> hook) {
    m_lineHook = std::move(hook);
    lua_sethook(m_state, m_lineHook ? &HotDomain::OnHook : nullptr, m_lineHook ? LUA_MASKLINE : 0, 0);
}

void HotDomain::OnHook(lua_State* L, lua_Debug* record) {
    HotDomain& domain = Of(L);
    if (!domain.m_lineHook || !lua_getinfo(L, "Sl", record))
        return;
    domain.m_lineHook(L, record->source, record->currentline);
}

StackGuard::StackGuard(lua_State* L) : m_state(L), m_top(lua_gettop(L)) {}
StackGuard::~StackGuard() { lua_settop(m_state, m_top); }

}  // namespace Zorlo
