#include <google/protobuf/descriptor.h>

#include <string>
#include <string_view>

#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"
#include "net/proto/vemra/AccountAndWorldMap.pb.h"
#include "net/proto/vemra/Chat.pb.h"
#include "net/proto/vemra/Commands.pb.h"
#include "net/proto/vemra/Goods.pb.h"
#include "net/proto/vemra/Mail.pb.h"
#include "net/proto/vemra/Match.pb.h"
#include "net/proto/vemra/Quests.pb.h"
#include "net/proto/vemra/Town.pb.h"

namespace Zorlo::Bindings {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FileDescriptor;

// Pushes the table at a dotted path of globals ("Vemra.ProtoCmd"), making the tables that are missing.
void PushPath(lua_State* L, std::string_view path) {
    lua_pushglobaltable(L);
    while (!path.empty()) {
        const size_t dot = path.find('.');
        const std::string part(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        if (lua_getfield(L, -1, part.c_str()) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        lua_remove(L, -2);
    }
}

// An enumeration's values by the names the protocol gives them. Values that the schema has to spell with
// the enumeration's name in front, to keep them apart from another enumeration's in the same package
// (SpdType_None), go by their own names (SpdType.None).
void BindProtoEnum(lua_State* L, const EnumDescriptor& enumeration) {
    PushPath(L, enumeration.full_name());
    const std::string prefix = std::string(enumeration.name()) + "_";
    for (int i = 0; i < enumeration.value_count(); ++i) {
        std::string_view name = enumeration.value(i)->name();
        if (name.starts_with(prefix))
            name.remove_prefix(prefix.size());
        lua_pushinteger(L, enumeration.value(i)->number());
        lua_setfield(L, -2, std::string(name).c_str());
    }
    lua_pop(L, 1);
}

void BindEnumsOf(lua_State* L, const Descriptor& message) {
    for (int i = 0; i < message.enum_type_count(); ++i)
        BindProtoEnum(L, *message.enum_type(i));
    for (int i = 0; i < message.nested_type_count(); ++i)
        BindEnumsOf(L, *message.nested_type(i));
}

void BindEnumsOf(lua_State* L, const FileDescriptor& file) {
    for (int i = 0; i < file.enum_type_count(); ++i)
        BindProtoEnum(L, *file.enum_type(i));
    for (int i = 0; i < file.message_type_count(); ++i)
        BindEnumsOf(L, *file.message_type(i));
}

}  // namespace

void BindNetProtocol(lua_State* L) {
    // One type of each file names the file.
    for (const FileDescriptor* file :
         {Zorlo::Proto::HeartBeatReq::descriptor()->file(), ZProto::PvpReadyReq::descriptor()->file(),
          Vemra::ProtoCmd_descriptor()->file(), Vemra::PingReq::descriptor()->file(),
          Vemra::EnterChatReq::descriptor()->file(), Vemra::GetGoodsListReq::descriptor()->file(),
          Vemra::GetMailListReq::descriptor()->file(), Vemra::PvpMatchReq::descriptor()->file(),
          Vemra::QuestInfReq::descriptor()->file(), Vemra::TownDataReq::descriptor()->file()})
        BindEnumsOf(L, *file);
}

}  // namespace Zorlo::Bindings
