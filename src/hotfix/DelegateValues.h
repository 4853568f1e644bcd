/// How the values that only the layer's callbacks carry cross between Lua and the fixed layer: an
/// interpreted instance and lists of them, a list of script values, the groups of a regular expression's
/// match, loaded bytes, a pair of a key and an action, and config rows of one table.
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "config/proto/Economy.pb.h"
#include "config/proto/Map.pb.h"
#include "engine/base/Bytes.h"
#include "hotfix/HotObject.h"
#include "hotfix/bind/LuaDelegate.h"
#include "hotfix/bindings/ScriptValues.h"
#include "script/values/IXData.h"

namespace Zorlo::HotBind {

/// An instance of a class of the layer with no native base: the Lua object itself. A native object is no
/// such instance.
template <>
struct Stack<std::shared_ptr<HotObject>> {
    static std::shared_ptr<HotObject> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index))
            return nullptr;
        if (lua_type(L, index) != LUA_TTABLE)
            ArgError(L, index, "interpreted instance");
        return std::make_shared<HotObject>(L, index);
    }
    static void Push(lua_State* L, const std::shared_ptr<HotObject>& value) {
        if (!value || !value->Ref().Push(L))
            lua_pushnil(L);
    }
};

/// A sequence of the element's values, from 1 on.
template <class Element>
struct SequenceStack {
    static std::vector<Element> Get(lua_State* L, int index) { return ListAt<Element>(L, index); }
    static void Push(lua_State* L, const std::vector<Element>& values) {
        lua_createtable(L, static_cast<int>(values.size()), 0);
        for (size_t i = 0; i < values.size(); ++i) {
            Stack<Element>::Push(L, values[i]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
};

template <>
struct Stack<std::vector<std::shared_ptr<HotObject>>> : SequenceStack<std::shared_ptr<HotObject>> {};

/// The groups of a match, the whole match first. Read back, each text stays good while the table is on the
/// stack, which an argument is for the whole call.
template <>
struct Stack<std::vector<std::string_view>> : SequenceStack<std::string_view> {};

/// Script values as the layer sees every script value: a boolean, a number, a text, a vector or an object;
/// nil is the script's null.
template <>
struct Stack<std::vector<std::shared_ptr<IXData>>> {
    static std::vector<std::shared_ptr<IXData>> Get(lua_State* L, int index) {
        std::vector<std::shared_ptr<IXData>> values;
        for (const LRObj& value : ListAt<LRObj>(L, index))
            values.push_back(value.ToIXData());
        return values;
    }
    static void Push(lua_State* L, const std::vector<std::shared_ptr<IXData>>& values) {
        lua_createtable(L, static_cast<int>(values.size()), 0);
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i])
                Stack<LRObj>::Push(L, LRObj(*values[i]));
            else
                lua_pushnil(L);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
};

/// Loaded bytes as a Lua string; none as nil.
template <>
struct Stack<std::optional<Bytes>> {
    static std::optional<Bytes> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index))
            return std::nullopt;
        const std::string_view text = Stack<std::string_view>::Get(L, index);
        return Bytes(text.begin(), text.end());
    }
    static void Push(lua_State* L, const std::optional<Bytes>& bytes) {
        if (bytes)
            lua_pushlstring(L, reinterpret_cast<const char*>(bytes->data()), bytes->size());
        else
            lua_pushnil(L);
    }
};

/// A key with its action: the table {Key = key, Value = function}.
template <>
struct Stack<std::pair<int32_t, Delegate<void(int32_t)>>> {
    using Pair = std::pair<int32_t, Delegate<void(int32_t)>>;
    static Pair Get(lua_State* L, int index) {
        if (!lua_istable(L, index) || BoxAt(L, index))
            ArgError(L, index, "table of Key and Value");
        index = lua_absindex(L, index);
        lua_getfield(L, index, "Key");
        lua_getfield(L, index, "Value");
        Pair pair{HotBind::Get<int32_t>(L, -2), HotBind::Get<Delegate<void(int32_t)>>(L, -1)};
        lua_pop(L, 2);
        return pair;
    }
    static void Push(lua_State* L, const Pair& pair) {
        lua_createtable(L, 0, 2);
        lua_pushinteger(L, pair.first);
        lua_setfield(L, -2, "Key");
        HotBind::Push(L, pair.second);
        lua_setfield(L, -2, "Value");
    }
};

/// A row of one config table, which crosses as every row does; a row of another table is refused.
template <class Row>
struct RowStack {
    static std::shared_ptr<const Row> Get(lua_State* L, int index) {
        const auto row = Stack<std::shared_ptr<const google::protobuf::Message>>::Get(L, index);
        if (row && row->GetDescriptor() != Row::descriptor())
            ArgumentError(L, index,
                          std::string(Row::descriptor()->name()) + " expected, got " +
                              std::string(row->GetDescriptor()->name()));
        return std::static_pointer_cast<const Row>(row);
    }
    static void Push(lua_State* L, const std::shared_ptr<const Row>& row) {
        Stack<std::shared_ptr<const google::protobuf::Message>>::Push(L, row);
    }
};

template <>
struct Stack<std::shared_ptr<const Config::CfgGoods>> : RowStack<Config::CfgGoods> {};
template <>
struct Stack<std::shared_ptr<const Config::CfgMapBuilding>> : RowStack<Config::CfgMapBuilding> {};

// These values cross as they stand, whether a callback takes them by value or by reference.
#define ZORLO_CROSSES_AS_VALUE(...)                     \
    template <>                                         \
    struct Stack<__VA_ARGS__&> : Stack<__VA_ARGS__> {}; \
    template <>                                         \
    struct Stack<const __VA_ARGS__&> : Stack<__VA_ARGS__> {};
ZORLO_CROSSES_AS_VALUE(std::vector<std::shared_ptr<HotObject>>)
ZORLO_CROSSES_AS_VALUE(std::vector<std::string_view>)
ZORLO_CROSSES_AS_VALUE(std::vector<std::shared_ptr<IXData>>)
ZORLO_CROSSES_AS_VALUE(std::optional<Bytes>)
ZORLO_CROSSES_AS_VALUE(std::pair<int32_t, Delegate<void(int32_t)>>)
#undef ZORLO_CROSSES_AS_VALUE

}  // namespace Zorlo::HotBind
