/*
 * Carries values of no declared type between Lua and native code as std::any. ToAny chooses by the
 * Lua type and then by the box's class; PushAny tests the held C++ type, from plain values through
 * messages and enums to the registered delegates, lists and classes. The two are not exact
 * mirrors: an int16_t that is pushed and read back returns as an int32_t. A value that neither can
 * place raises a Lua error.
 */
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <lua.hpp>

#include <cstdint>
#include <string>

#include "engine/base/Errors.h"
#include "framework/core/proto/AnyMessage.h"
#include "hotfix/HotAdaptorObject.h"
#include "hotfix/HotDomain.h"
#include "hotfix/HotMessageBytes.h"
#include "hotfix/HotObject.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/DelegateRegistry.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/Stack.h"

namespace Zorlo::HotBind {

namespace {

template <class T>
bool PushNumber(lua_State* L, const std::any& value) {
    // any_cast matches the exact type and converts nothing, so PushAny has to try each width in
    // turn, and the order of its tries does not change the result.
    if (const T* number = std::any_cast<T>(&value)) {
        if constexpr (std::is_integral_v<T>)
            lua_pushinteger(L, static_cast<lua_Integer>(*number));
        else
            lua_pushnumber(L, static_cast<lua_Number>(*number));
        return true;
    }
    return false;
}

/// A body that a network thread kept as bytes becomes an instance of its class, read by its MergeFrom.
void PushDecoded(lua_State* L, const HotMessageBytes& message) {
    HotDomain& domain = HotDomain::Of(L);
    if (!domain.PushClass(L, message.ClassName()))
        luaL_error(L, "the hot-update layer has no message class %s", message.ClassName().c_str());
    Guard(L, [&] {
        domain.PushNewInstance(L, -1);
        // Takes the class out from under the new instance, so that the instance alone is left as
        // the pushed value.
        lua_remove(L, -2);
        domain.RunConstructor(L, -1, 0);
        // Write access is asked for because MergeFrom changes the message. ObjectAt raises an
        // error for an instance that is no IMessage, so the dereference never meets null.
        auto& native = *static_cast<IMessage*>(ObjectAt(L, -1, ClassInfo::Of<IMessage>(), false, true));
        google::protobuf::io::CodedInputStream input(message.Body().data(),
                                                     static_cast<int>(message.Body().size()));
        native.MergeFrom(input);
        return 0;
    });
}

}  // namespace

std::any ToAny(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return static_cast<bool>(lua_toboolean(L, index));
        case LUA_TNUMBER:
            // Tests how Lua stores the number, not its value: 7 becomes an int32_t, 2147483648 an
            // int64_t, and 7.0 stays a double.
            if (lua_isinteger(L, index)) {
                const lua_Integer value = lua_tointeger(L, index);
                if (value >= INT32_MIN && value <= INT32_MAX)
                    return static_cast<int32_t>(value);
                return static_cast<int64_t>(value);
            }
            return static_cast<double>(lua_tonumber(L, index));
        case LUA_TSTRING: return Stack<std::string>::Get(L, index);
        default: break;
    }
    // Has to come before the table test below: an interpreted instance is a table too, and BoxAt
    // finds the box of its native half. Only a table without a box becomes a HotObject.
    if (const Box* box = BoxAt(L, index)) {
        // A row or an absent sub-record would come back writable as a plain shared object, and a
        // sub-record without the lease that its message ends when it frees it. A value lent for one call
        // is refused by SharedAt below.
        if (box->readOnly || (box->lease && !box->lease->forOneCall)) {
            // Raises an error if the object is gone or its lease has ended, so a Lent is made only
            // from a live object.
            void* object = ObjectAt(L, index, *box->cls, false);
            return CallLoan::Lent{box->cls, object, box->lease, box->owner, box->readOnly};
        }
        // Where crossesAs is set, the object is cast to that class, and that class's toAny makes
        // the value.
        const ClassInfo& shown = box->cls->crossesAs ? *box->cls->crossesAs : *box->cls;
        // For a box with an adaptor, the owner is the adaptor's pin, which also holds the
        // interpreted instance.
        auto [owner, object] = SharedAt(L, index, shown, false);
        return shown.toAny(owner, object);
    }
    if (lua_type(L, index) == LUA_TTABLE)
        return std::make_shared<HotObject>(L, index);
    luaL_error(L, "a %s cannot pass as a value of no declared type", luaL_typename(L, index));
    return {};
}

AnyMessage Stack<AnyMessage>::Get(lua_State* L, int index) {
    if (lua_isnoneornil(L, index))
        return {};
    const Box* box = BoxAt(L, index);
    // The box's class picks between the two message families. A value without a box, or of another
    // class, goes to the IMessage reader.
    if (box && box->cls->IsA(ClassInfo::Of<google::protobuf::Message>()))
        return Stack<std::shared_ptr<google::protobuf::Message>>::Get(L, index);
    return Stack<std::shared_ptr<IMessage>>::Get(L, index);
}

void PushAny(lua_State* L, const std::any& value) {
    if (!value.has_value()) {
        lua_pushnil(L);
        return;
    }
    if (const bool* flag = std::any_cast<bool>(&value)) {
        lua_pushboolean(L, *flag);
        return;
    }
    if (PushNumber<int32_t>(L, value) || PushNumber<int64_t>(L, value) || PushNumber<uint32_t>(L, value) ||
        PushNumber<int16_t>(L, value) || PushNumber<uint16_t>(L, value) || PushNumber<uint8_t>(L, value) ||
        PushNumber<int8_t>(L, value) || PushNumber<uint64_t>(L, value) || PushNumber<float>(L, value) ||
        PushNumber<double>(L, value))
        return;
    if (const auto* text = std::any_cast<std::string>(&value)) {
        // The length is passed along, so zero bytes inside the text survive.
        lua_pushlstring(L, text->data(), text->size());
        return;
    }
    if (const auto* text = std::any_cast<std::string_view>(&value)) {
        lua_pushlstring(L, text->data(), text->size());
        return;
    }
    if (const auto* text = std::any_cast<const char*>(&value)) {
        // Reads up to the terminating zero; a null pointer is pushed as nil.
        lua_pushstring(L, *text);
        return;
    }
    if (const auto* lent = std::any_cast<CallLoan::Lent>(&value)) {
        // The new box shares the original lease and read-only mark, so it ends when the original
        // does. A lease that has already ended gives nil.
        PushLeased(L, *lent->info, lent->owner, lent->object, lent->lease, lent->readOnly);
        return;
    }
    if (const auto* object = std::any_cast<std::shared_ptr<HotObject>>(&value)) {
        if (!*object || !(*object)->Ref().Push(L))
            lua_pushnil(L);
        return;
    }
    if (const auto* message = std::any_cast<AnyMessage>(&value)) {
        // Each push of kept bytes decodes them into a new instance, so changes to one do not show
        // in the next.
        if (const auto bytes = message->As<HotMessageBytes>())
            PushDecoded(L, *bytes);
        else if (auto hot = message->As<IMessage>())
            Stack<std::shared_ptr<IMessage>>::Push(L, hot);
        else
            Stack<std::shared_ptr<google::protobuf::Message>>::Push(L,
                                                                    message->As<google::protobuf::Message>());
        return;
    }
    // An enum is a type of its own and matches none of the integer casts above.
    if (const std::optional<lua_Integer> number = EnumValueIn(value)) {
        lua_pushinteger(L, *number);
        return;
    }
    if (const DelegateRegistry::Pusher pusher = HotDomain::Of(L).Delegates().PusherOf(value.type())) {
        pusher(L, value);
        return;
    }
    if (const ListPusher pushList = ListPusherOf(value.type())) {
        pushList(L, value);
        return;
    }
    const ClassInfo* info = ClassInfo::ByType(value.type());
    // A class known without a pushAny is refused like an unknown one. luaL_error does not return,
    // so info is not null below.
    if (!info || !info->pushAny)
        luaL_error(L, "a %s cannot pass to the hot-update layer", TypeName(value.type()).c_str());
    info->pushAny(L, value);
}

}  // namespace Zorlo::HotBind
