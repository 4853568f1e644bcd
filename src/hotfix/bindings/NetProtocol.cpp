/*
 * Publishes the protocol's numbers to Lua as nested global tables, read at run time from the
 * descriptors that protobuf generates. BindNetProtocol first walks the top-level messages of its
 * schema files and writes a constant for each field's number, descending into nested messages,
 * then looks up a fixed list of enumerations by full name and writes their values. Both paths go
 * through PushPath, which finds or makes the table for a dotted name, so messages and enumerations
 * of one package share its table. PushPath leaves one table on the Lua stack, which its caller has
 * to pop.
 */
#include <google/protobuf/descriptor.h>

#include <initializer_list>
#include <stdexcept>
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
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Pushes the table at a dotted path of globals ("Vemra.ProtoCmd"), making the tables that are missing.
void PushPath(lua_State* L, std::string_view path) {
    // One table is on top at the start of each turn, the globals first and then the table of the
    // part just handled. An empty path therefore yields the globals themselves.
    lua_pushglobaltable(L);
    while (!path.empty()) {
        // Without a dot, substr takes all that is left. "Vemra.ProtoCmd" gives "Vemra", then
        // "ProtoCmd", and the emptied path ends the loop.
        const size_t dot = path.find('.');
        // Lua's C functions need a terminated string, which a view into the middle of the path is
        // not.
        const std::string part(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        // A value that is not a table, nil or otherwise, is popped and replaced, while an existing
        // table is kept and added to.
        if (lua_getfield(L, -1, part.c_str()) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_newtable(L);
            // lua_setfield pops the value it stores, so a second reference is pushed to stay
            // behind. The parent is then at -3, under the new table and its copy.
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        // Takes the parent out from under its child, so the stack grows by one slot however many
        // parts the path has.
        lua_remove(L, -2);
    }
}

// An enumeration's values by the names the protocol gives them. Values that the schema has to spell with
// the enumeration's name in front, to keep them apart from another enumeration's in the same package
// (SpdType_None), go by their own names (SpdType.None).
void BindProtoEnum(lua_State* L, const EnumDescriptor& enumeration) {
    // A full name includes the package and any enclosing message, so enumerations of the same
    // short name in different packages get separate tables.
    PushPath(L, enumeration.full_name());
    // The underscore belongs to the prefix, so a name that merely begins with the same letters is
    // left whole.
    const std::string prefix = std::string(enumeration.name()) + "_";
    for (int i = 0; i < enumeration.value_count(); ++i) {
        std::string_view name = enumeration.value(i)->name();
        if (name.starts_with(prefix))
            name.remove_prefix(prefix.size());
        // Entries are keyed by name, so two names that share a number both get one.
        lua_pushinteger(L, enumeration.value(i)->number());
        lua_setfield(L, -2, std::string(name).c_str());
    }
    lua_pop(L, 1);
}

// The fields whose number constant carries the game protocol's own name of the field rather than the
// property's. Every other field's constant is its name with "FieldNumber" after it.
struct WireName {
    // The message's full name, package included, as its descriptor gives it.
    const char* message;
    // The field's name as the schema spells it, compared with case.
    const char* field;
    // The constant's name without its ending, which ConstantOf adds.
    const char* constant;
};
// Rows need both message and field, because one field name can map differently: CardId is ICardID
// in Vemra.PvpSendSoldiersBoth but ICardId in Vemra.PvpSendSkillBoth.
constexpr WireName kWireNames[] = {
    {"Vemra.PvpFrameRes", "FrameNo", "IFrameNo"},
    {"Vemra.PvpFrameRes", "UniqueID", "IUniqueID"},
    {"Vemra.PvpSendSoldiersBoth", "FrameNo", "IFrameNo"},
    {"Vemra.PvpSendSoldiersBoth", "UniqueId", "IUniqueID"},
    {"Vemra.PvpSendSoldiersBoth", "ActorId", "IActorID"},
    {"Vemra.PvpSendSoldiersBoth", "CardId", "ICardID"},
    {"Vemra.PvpSendSoldiersBoth", "BirthPos", "KBirthPos"},
    {"Vemra.PvpSendSkillBoth", "FrameNo", "IFrameNo"},
    {"Vemra.PvpSendSkillBoth", "UniqueId", "IUniqueID"},
    {"Vemra.PvpSendSkillBoth", "ActorId", "IActorID"},
    {"Vemra.PvpSendSkillBoth", "CardId", "ICardId"},
    {"Vemra.PvpSendSkillBoth", "SkillId", "ISkillId"},
    {"Vemra.PvpSendSkillBoth", "TargetPos", "KBirthPos"},
    {"Vemra.PvpJudgeStateBoth", "FrameNo", "IFrameNo"},
    {"Vemra.PvpJudgeStateBoth", "UniqueId", "IUniqueID"},
    {"Vemra.PvpJudgeStateBoth", "ActorId", "IActorID"},
    {"Vemra.PvpJudgeStateBoth", "FromFrame", "IFromFrame"},
    {"Vemra.PvpJudgeStateBoth", "State", "KState"},
    {"Vemra.PvpClientTransformBoth", "FrameNo", "IFrameNo"},
    {"Vemra.PvpClientTransformBoth", "UniqueId", "IUniqueID"},
    {"Vemra.PvpClientTransformBoth", "ActorId", "IActorID"},
    {"Vemra.PvpClientTransformBoth", "MsgId", "IMsgId"},
    {"Vemra.PvpClientTransformBoth", "Msg", "KMsg"},
    {"Vemra.PvpClientFrameEndReq", "FrameNo", "IFrameNo"},
    {"Vemra.PvpClientFrameEndReq", "UniqueId", "IUniqueID"},
    {"Vemra.PvpClientFrameEndReq", "ActorId", "IActorID"},
    {"Vemra.PvpEndBoth", "FrameNo", "IFrameNo"},
    {"Vemra.PvpEndBoth", "UniqueId", "IUniqueID"},
    {"Vemra.PvpEndBoth", "AResult", "EBattleTop"},
    {"Vemra.PvpEndBoth", "BResult", "EBattleBottom"},
    {"Vemra.PvpPlayer", "ActorId", "IActorID"},
    {"Vemra.PvpPlayer", "CardId", "ICardID"},
    {"Vemra.PvpPlayer", "Name", "KName"},
    {"Vemra.PvpPlayer", "Army", "ITroop"},
    {"Vemra.GetCombatDataRes", "PvpEndBoth", "KPvpEndBoth"},
    {"Vemra.GetCombatDataRes", "Soldier", "KSoldiers"},
    {"Vemra.GetCombatDataRes", "Skill", "KSkill"},
    {"Vemra.GetCombatDataRes", "JudgeState", "KJudgeState"},
    {"Vemra.GetCombatDataRes", "Client", "KClient"},
    {"Vemra.PvpCombatData", "Version", "IVersion"},
    {"Vemra.PvpCombatData", "PvpTime", "KPvpTime"},
    {"Vemra.PvpCombatData", "TotalTime", "IPvpTime"},
    {"Vemra.PvpCombatData", "Skill", "KSkill"},
};

// Scans the table for a row matching both names and otherwise uses the schema's name. FrameNo of
// Vemra.PvpFrameRes becomes IFrameNoFieldNumber, while a field without a row, such as ServerSec,
// becomes ServerSecFieldNumber.
std::string ConstantOf(const FieldDescriptor& field) {
    for (const WireName& each : kWireNames)
        if (field.containing_type()->full_name() == each.message && field.name() == each.field)
            return std::string(each.constant) + "FieldNumber";
    return std::string(field.name()) + "FieldNumber";
}

// A message class's field-number constants, in a table under the class's full name
// (Zorlo.Proto.HeartBeatResp.ServerSecFieldNumber).
void BindFieldNumbers(lua_State* L, const Descriptor& message) {
    // The table is made before the fields are counted, so a message without fields still has one.
    PushPath(L, message.full_name());
    for (int i = 0; i < message.field_count(); ++i) {
        lua_pushinteger(L, message.field(i)->number());
        lua_setfield(L, -2, ConstantOf(*message.field(i)).c_str());
    }
    // Popped before the recursion, since each nested call starts again from the globals with its
    // own full name. A nested message's table thus lands inside its parent's, beside the
    // constants, and nesting does not pile tables on the stack.
    lua_pop(L, 1);
    for (int i = 0; i < message.nested_type_count(); ++i)
        BindFieldNumbers(L, *message.nested_type(i));
}

// The enumerations of one message set, by their names in its package.
struct ProtoEnums {
    // Written without a trailing dot, which the lookup adds.
    const char* package;
    // An initializer_list only refers to its array, so a ProtoEnums must not outlive the list it
    // is written in.
    std::initializer_list<const char*> names;
};

}  // namespace

void BindNetProtocol(lua_State* L) {
    // One type of each file links the file, and so its descriptors, into the program.
    for (const FileDescriptor* file :
         {Zorlo::Proto::HeartBeatReq::descriptor()->file(), ZProto::PvpReadyReq::descriptor()->file(),
          Vemra::ProtoCmd_descriptor()->file(), Vemra::PingReq::descriptor()->file(),
          Vemra::EnterChatReq::descriptor()->file(), Vemra::GetGoodsListReq::descriptor()->file(),
          Vemra::GetMailListReq::descriptor()->file(), Vemra::PvpMatchReq::descriptor()->file(),
          Vemra::QuestInfReq::descriptor()->file(), Vemra::TownDataReq::descriptor()->file()})
        for (int i = 0; i < file->message_type_count(); ++i)
            BindFieldNumbers(L, *file->message_type(i));
    // Unlike messages, which are found by walking the files, enumerations are bound only if named
    // here. BattleType stands under both ZProto and Vemra and gives two tables.
    const std::initializer_list<ProtoEnums> sets = {
        {"Zorlo.Proto", {"ProtoCmd", "RankEnum", "BuildEnum", "ErrEnum", "AttrEnum"}},
        {"ZProto", {"ZProtoCmd", "BattleType", "BattleEndType", "BattleEndReason"}},
        {"Vemra",
         {"ProtoCmd",         "ErrorCode",      "ECurrencyType",   "EExpeditionType", "EExpeditionRelation",
          "EExpeditionStage", "ELandState",     "EWorldResState",  "SpdType",         "EChatChannel",
          "EChatContentType", "EChatMsgType",   "EMailFlag",       "EMailFirstType",  "EMailSecType",
          "BattleType",       "BattleEndType",  "BattleEndReason", "QuestType",       "TwQuestType",
          "QuestState",       "QuestFlashType", "GoodsType",       "StoreType",       "MerctItemState"}},
    };
    // This pool knows the types compiled into the program, which is why the files above have to be
    // linked.
    const google::protobuf::DescriptorPool& pool = *google::protobuf::DescriptorPool::generated_pool();
    for (const ProtoEnums& set : sets)
        for (const char* name : set.names) {
            const std::string fullName = std::string(set.package) + "." + name;
            const EnumDescriptor* enumeration = pool.FindEnumTypeByName(fullName);
            // A misspelt or removed name stops the binding here with an error, instead of leaving
            // scripts to meet a missing table later. Tables written before it stay.
            if (!enumeration)
                throw std::logic_error("The protocol has no enumeration " + fullName + ".");
            BindProtoEnum(L, *enumeration);
        }
}

}  // namespace Zorlo::Bindings
