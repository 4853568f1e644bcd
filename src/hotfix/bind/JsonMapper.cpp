/*
 * Converts between JSON text and Lua values by walking a parsed document or a Lua table
 * recursively. ToObject parses the whole text first and then builds either plain tables through
 * PushJson or an instance whose constructor has already run. ToJson goes the other way, building a
 * full document with ToJsonValue before writing it out. Both walks carry a depth that starts at 1
 * and refuse a list or object beyond the shared limit, which is also what stops a table that
 * contains itself.
 */
#include "hotfix/bind/JsonMapper.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/base/JsonText.h"
#include "hotfix/HotDomain.h"
#include "hotfix/bind/Protected.h"

namespace Zorlo::HotBind {

namespace {

using Json = nlohmann::ordered_json;

// Leaves exactly one new value on top of the stack, which the callers rely on when they store it
// with an index of -2.
void PushJson(lua_State* L, const Json& value, int depth) {
    // Only lists and objects count, as the reader counts them.
    if (depth > JsonText::kMaxDepth && value.is_structured())
        luaL_error(L, "the JSON nests deeper than %d", JsonText::kMaxDepth);
    // Each open level keeps its table on the stack while its children are built, so room is
    // reserved again at every level.
    luaL_checkstack(L, 3, "JSON");
    switch (value.type()) {
        case Json::value_t::object:
            lua_createtable(L, 0, static_cast<int>(value.size()));
            for (const auto& [key, item] : value.items()) {
                if (item.is_null())
                    continue;
                PushJson(L, item, depth + 1);
                lua_setfield(L, -2, key.c_str());
            }
            return;
        case Json::value_t::array: {
            lua_createtable(L, static_cast<int>(value.size()), 0);
            lua_Integer index = 0;
            for (const Json& item : value) {
                // A null in a list still uses up its index, so [1,null,3] fills 1 and 3 and leaves
                // 2 empty rather than moving 3 down.
                PushJson(L, item, depth + 1);
                lua_rawseti(L, -2, ++index);
            }
            return;
        }
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case Json::value_t::boolean: lua_pushboolean(L, value.get<bool>()); return;
        case Json::value_t::number_integer: lua_pushinteger(L, value.get<int64_t>()); return;
        case Json::value_t::number_unsigned:
            // The parser gives non-negative integers this type, so a plain 5 comes through here. A
            // value above the signed 64-bit maximum wraps: 18446744073709551615 becomes -1.
            lua_pushinteger(L, static_cast<lua_Integer>(value.get<uint64_t>()));
            return;
        case Json::value_t::number_float: lua_pushnumber(L, value.get<double>()); return;
        default: lua_pushnil(L); return;
    }
}

// Compares the raw length with a count of all keys. {1,2,3} has length 3 and 3 keys and is a list;
// {1,2,x=5} has length 2 but 3 keys and is not. An empty table is not a list either, so it is
// written as {}. The index must be absolute, since the loop pushes onto the stack.
bool IsSequence(lua_State* L, int index, lua_Integer& length) {
    length = static_cast<lua_Integer>(lua_rawlen(L, index));
    lua_Integer keys = 0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        ++keys;
    }
    return length > 0 && keys == length;
}

Json ToJsonValue(lua_State* L, int index, int depth) {
    // The loops below push keys and values, which would shift what a relative index means.
    index = lua_absindex(L, index);
    // Only tables count, as the reader counts lists and objects.
    if (depth > JsonText::kMaxDepth && lua_type(L, index) == LUA_TTABLE)
        luaL_error(L, "the value nests deeper than %d, or refers to itself", JsonText::kMaxDepth);
    switch (lua_type(L, index)) {
        case LUA_TNIL: return nullptr;
        case LUA_TBOOLEAN: return static_cast<bool>(lua_toboolean(L, index));
        case LUA_TNUMBER:
            // Lua's integer subtype is kept apart, so 3 is written as 3 and 3.0 as 3.0, and large
            // integers are not rounded through a double.
            if (lua_isinteger(L, index))
                return static_cast<int64_t>(lua_tointeger(L, index));
            if (!std::isfinite(lua_tonumber(L, index)))
                luaL_error(L, "JSON has no number for %f", lua_tonumber(L, index));
            return lua_tonumber(L, index);
        case LUA_TSTRING: return std::string(lua_tostring(L, index));
        case LUA_TTABLE: {
            luaL_checkstack(L, 3, "JSON");
            lua_Integer length = 0;
            if (IsSequence(L, index, length)) {
                Json array = Json::array();
                for (lua_Integer i = 1; i <= length; ++i) {
                    lua_rawgeti(L, index, i);
                    array.push_back(ToJsonValue(L, -1, depth + 1));
                    lua_pop(L, 1);
                }
                return array;
            }
            // An instance's own fields; its native slot is no field of its data.
            Json object = Json::object();
            lua_pushnil(L);
            while (lua_next(L, index)) {
                // The key's type is tested before lua_tostring, because that call would turn a
                // number key into a string in place and confuse lua_next. Entries with other keys,
                // and functions, are left out.
                if (lua_type(L, -2) == LUA_TSTRING &&
                    std::string_view(lua_tostring(L, -2)) != HotDomain::kNativeKey && !lua_isfunction(L, -1))
                    object[lua_tostring(L, -2)] = ToJsonValue(L, -1, depth + 1);
                lua_pop(L, 1);
            }
            return object;
        }
        default: luaL_error(L, "a %s has no JSON form", luaL_typename(L, index)); return nullptr;
    }
}

int ToObject(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    Json parsed;
    std::string fault;
    try {
        parsed = JsonText::Parse<Json>(std::string_view(text, length));
    } catch (const JsonText::Error& error) {
        fault = error.what();
    }
    if (!fault.empty())
        return luaL_error(L, "the text is no JSON: %s", fault.c_str());
    // The class matters only for an object. The text [1,2] gives a plain sequence even when a
    // class is passed, and the second argument is then not checked.
    if (lua_isnoneornil(L, 2) || !parsed.is_object()) {
        PushJson(L, parsed, 1);
        return 1;
    }
    luaL_checktype(L, 2, LUA_TTABLE);
    HotDomain& domain = HotDomain::Of(L);
    if (domain.ClassNameOf(L, 2).empty())
        ArgumentError(L, 2, "an interpreted class expected");
    // The constructor runs before the fields are stored, so values from the text replace its
    // defaults. A null is skipped below, so that field keeps what the constructor gave it.
    Guard(L, [&] {
        domain.PushNewInstance(L, 2);
        domain.RunConstructor(L, -1, 0);
        return 0;
    });
    const int instance = lua_gettop(L);
    for (const auto& [key, item] : parsed.items()) {
        if (item.is_null())
            continue;
        // The instance itself stands for level 1, so its items start at 2, as they would in a
        // plain table.
        PushJson(L, item, 2);
        lua_setfield(L, instance, key.c_str());
    }
    return 1;
}

// An explicit nil is written as null, while a call without an argument raises, since a missing
// value has no JSON form.
int ToJson(lua_State* L) {
    // A text cut in the middle of a character, such as a clipped name, is written with U+FFFD in its place;
    // any other failure of the writer goes back as an interpreter error.
    const std::string text =
        Guard(L, [L] { return ToJsonValue(L, 1, 1).dump(-1, ' ', false, Json::error_handler_t::replace); });
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

}  // namespace

void BindJsonMapper(lua_State* L) {
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &ToObject);
    lua_setfield(L, -2, "ToObject");
    lua_pushcfunction(L, &ToJson);
    lua_setfield(L, -2, "ToJson");
    lua_setglobal(L, "JsonMapper");
}

}  // namespace Zorlo::HotBind
