/// What the hot-update layer's fuzz target and its seeds share: the bound classes and members as a domain
/// declares them, found at run time from its tables, and the way input bytes become lines of Lua.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hotfix/HotDomain.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassInfo.h"

namespace Zorlo::HotScript {

struct Member {
    enum class Kind : uint8_t { Function, Getter, Setter };
    std::string name;
    Kind kind;
};

struct BoundClass {
    std::string name;
    std::vector<Member> members;
};

namespace Detail {

inline void AddNames(lua_State* L, int table, Member::Kind kind, std::vector<Member>& into) {
    lua_pushnil(L);
    while (lua_next(L, table)) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string name = lua_tostring(L, -2);
            const bool callable = kind != Member::Kind::Function || lua_type(L, -1) == LUA_TFUNCTION;
            if (callable && !name.starts_with("__"))
                into.push_back({name, kind});
        }
        lua_pop(L, 1);
    }
}

}  // namespace Detail

/// Every class that the domain declares, by the global tables that carry a class's mark, with its functions,
/// getters and setters, in order of their names so that the same bytes make the same calls in every run.
inline std::vector<BoundClass> Catalogue(lua_State* L) {
    const int top = lua_gettop(L);
    std::vector<BoundClass> classes;
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        const int value = lua_gettop(L);
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TTABLE &&
            lua_getfield(L, value, HotDomain::kClassInfoKey) == LUA_TLIGHTUSERDATA) {
            const auto* info = static_cast<const HotBind::ClassInfo*>(lua_touserdata(L, -1));
            BoundClass& bound = classes.emplace_back();
            bound.name = lua_tostring(L, value - 1);
            Detail::AddNames(L, value, Member::Kind::Function, bound.members);
            // The getters and setters stand behind the metatable's __index and __newindex.
            HotBind::PushMetatable(L, *info);
            const int metatable = lua_gettop(L);
            lua_getfield(L, metatable, "__index");
            if (lua_getupvalue(L, -1, 2) && lua_type(L, -1) == LUA_TTABLE)
                Detail::AddNames(L, lua_gettop(L), Member::Kind::Getter, bound.members);
            lua_settop(L, metatable);
            lua_getfield(L, metatable, "__newindex");
            if (lua_getupvalue(L, -1, 1) && lua_type(L, -1) == LUA_TTABLE)
                Detail::AddNames(L, lua_gettop(L), Member::Kind::Setter, bound.members);
        }
        lua_settop(L, value - 1);
    }
    lua_settop(L, top);
    std::ranges::sort(classes, {}, &BoundClass::name);
    for (BoundClass& bound : classes)
        std::ranges::sort(bound.members, [](const Member& a, const Member& b) {
            return std::tie(a.name, a.kind) < std::tie(b.name, b.kind);
        });
    std::erase_if(classes, [](const BoundClass& bound) { return bound.members.empty(); });
    return classes;
}

/// Every message type that the generated schemas declare, nested ones included, by full name.
inline std::vector<const google::protobuf::Descriptor*> MessageTypes() {
    std::vector<std::string> files;
    google::protobuf::DescriptorPool::internal_generated_database()->FindAllFileNames(&files);
    std::vector<const google::protobuf::Descriptor*> types;
    const auto add = [&types](const google::protobuf::Descriptor* type, auto& self) -> void {
        types.push_back(type);
        for (int i = 0; i < type->nested_type_count(); ++i)
            self(type->nested_type(i), self);
    };
    for (const std::string& file : files) {
        const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(file);
        for (int i = 0; descriptor && i < descriptor->message_type_count(); ++i)
            add(descriptor->message_type(i), add);
    }
    std::ranges::sort(types, {}, [](const auto* type) { return type->full_name(); });
    return types;
}

/// What one byte of an operation asks for.
enum class Op : uint8_t {
    Call,        ///< A function of a class: class, member, count and values of the arguments.
    Read,        ///< A property of a value.
    Write,       ///< A property of a value, set to another.
    NewMessage,  ///< A message of a generated type.
    OnMessage,   ///< Get, Set, Has, Mutable, Clear, Count, At or Add on a message's field.
    Number,      ///< Eight bytes as a number, whole or not.
    Text,        ///< Bytes of the input as a text, or a long one.
    Nest,        ///< A table or a JSON text nested deep.
    Define,      ///< An interpreted class on a native base, whose hooks do one thing, and an instance of it.
    Destroy,     ///< Destroys a value: an engine object, or a message's every field.
    Drop,        ///< Forgets a kept value, and collects.
    Coroutine,   ///< Runs an earlier operation again inside a coroutine.
    Frames,      ///< Lets the engine run some frames: timers, callbacks and updates.
    Battle,      ///< A local battle, with operations that its script runs in its frames.
    Count
};

/// The bytes, read from the front; past their end every read answers 0.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool Done() const { return m_at >= m_bytes.size(); }
    uint8_t Byte() { return Done() ? 0 : m_bytes[m_at++]; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint64_t Long() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= uint64_t{Byte()} << (8 * i);
        return value;
    }
    std::span<const uint8_t> Take(size_t count) {
        count = std::min(count, m_bytes.size() - std::min(m_at, m_bytes.size()));
        const auto taken = m_bytes.subspan(m_at, count);
        m_at += count;
        return taken;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

/// Builds input bytes, for the seeds.
class Writer {
public:
    Writer& Byte(uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    Writer& Word(uint16_t value) { return Byte(value & 0xFF).Byte(value >> 8); }
    Writer& Do(Op op) { return Byte(static_cast<uint8_t>(op)); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

/// Some kept values, by their bytes: the harness's fixed values come first, then the results, latest first.
inline constexpr uint8_t kNil = 0;
inline constexpr uint8_t kOne = 4;
inline constexpr uint8_t kTwo = 6;
inline constexpr uint8_t kHundred = 8;
inline constexpr uint8_t kName = 28;
inline constexpr uint8_t kLongText = 33;
inline constexpr uint8_t kDeepTable = 41;
inline constexpr uint8_t kLatest = 50;

/// An argument's byte: below kSpecial a kept value, counted from the first; then these.
inline constexpr uint8_t kSpecial = 0xF0;
enum class Special : uint8_t {
    ClassTable = kSpecial,  ///< A class table, by the word that follows.
    Own,                    ///< A callback that destroys the call's first argument, its owner.
    Reenter,                ///< A callback that runs an earlier operation again.
    Absent,                 ///< No argument at all.
    Fit,                    ///< The latest kept object that has the member, or one that the class makes.
    Yield,                  ///< A callback that yields.
    OfClass,  ///< The latest kept object of the class named by the word that follows, or one it makes.
};

}  // namespace Zorlo::HotScript
