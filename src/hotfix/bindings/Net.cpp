#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <any>
#include <stdexcept>

#include "framework/core/modules/ILogout.h"
#include "hotfix/HotMessageBytes.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "net/CmdFace.h"
#include "net/CmdModule.h"
#include "net/CmdModule2Hot.h"
#include "net/NetworkMgr.h"
#include "net/XProto.h"
#include "net/proto/vemra/AccountAndWorldMap.pb.h"
#include "net/proto/vemra/Chat.pb.h"
#include "net/proto/vemra/Goods.pb.h"
#include "net/proto/vemra/Mail.pb.h"
#include "net/proto/vemra/Match.pb.h"
#include "net/proto/vemra/Quests.pb.h"
#include "net/proto/vemra/Town.pb.h"

namespace Zorlo::Bindings {

namespace {

struct CmdFaceFacade {};
struct XProtoFacade {};

void SendMessage(NetworkMgr& network, std::shared_ptr<IMessage> message, XConnectType connType) {
    if (!message)
        throw NullError("A message is needed.");
    network.Send(*message, connType);
}

// Handlers of the hot-update layer take the id and the message, of whichever kind it is. The record that
// a registration answers can drop its handler, or name it for removal by key.
CmdHandlerPtr RegisterProto(int32_t cmdId, const ProtoCallback& callback, XConnectType connType) {
    return CmdFace::RegisterProto(cmdId, CmdCallback(callback), connType);
}
/// A class that the registry does not know lands under id 0.
CmdHandlerPtr RegisterProtoByClass(const std::string& className, const ProtoCallback& callback,
                                   XConnectType connType) {
    return CmdFace::RegisterProto(MessageClass{className}, CmdCallback(callback), connType);
}
void UnregisterProto(int32_t cmdId, const ProtoCallback& callback, XConnectType connType) {
    CmdFace::UnregisterProto(cmdId, CmdCallback(callback), connType);
}
void UnregisterProtoByKey(int32_t cmdId, int32_t handlerKey, XConnectType connType) {
    CmdFace::UnregisterProto(cmdId, handlerKey, connType);
}

// Local events carry an event, any other value or nothing; the layer's listeners take the body as it is.
using LocalListener = Delegate<void(const std::any&)>;
CmdHandlerPtr RegisterLocalEvent(int32_t cmdId, const LocalListener& listener) {
    return CmdFace::RegisterEvent(cmdId, CmdCallback(listener));
}
void UnregisterLocalEvent(int32_t cmdId, const LocalListener& listener) {
    CmdFace::UnregisterEvent(cmdId, CmdCallback(listener));
}
void UnregisterLocalEventByKey(int32_t cmdId, int32_t listenerKey) {
    CmdFace::UnregisterEvent(cmdId, listenerKey);
}
void DispatchLocalEvent(int32_t cmdId, const std::any& argument) { CmdFace::DispathchEvent(cmdId, argument); }
// A module registers a message handler by the message's id, or by its class, named in full as the layer
// prepared it; a class goes to the main connection, whatever the connection given.
void ModuleRegisterProto(CmdModule& module, int32_t cmdId, const ProtoCallback& callback,
                         XConnectType connType) {
    module.RegisterProto(cmdId, CmdCallback(callback), connType);
}
void ModuleRegisterProtoByClass(CmdModule& module, const std::string& className,
                                const ProtoCallback& callback, XConnectType connType) {
    module.RegisterProto(MessageClass{className}, CmdCallback(callback), connType);
}
void ModuleUnregisterProto(CmdModule& module, int32_t cmdId, const ProtoCallback& callback,
                           XConnectType connType) {
    module.UnregisterProto(cmdId, CmdCallback(callback), connType);
}
void ModuleUnregisterProtoByClass(CmdModule& module, const std::string& className,
                                  const ProtoCallback& callback, XConnectType connType) {
    module.UnregisterProto(MessageClass{className}, CmdCallback(callback), connType);
}

// A module's event handlers, which it remembers so that ClearEvents drops exactly those. RegisterEvent makes
// a record of the listener's parameter, RegisterHotEvent one that takes the body of whatever shape it is.
void ModuleRegisterEvent(CmdModule& module, int32_t cmdId, const LocalListener& listener) {
    module.RegisterEvent(cmdId, listener);
}
void ModuleRegisterHotEvent(CmdModule& module, int32_t cmdId, const LocalListener& listener) {
    module.RegisterHotEvent(cmdId, CmdCallback(listener));
}
void ModuleUnregisterEvent(CmdModule& module, int32_t cmdId, const LocalListener& listener) {
    module.UnregisterEvent(cmdId, CmdCallback(listener));
}
void ModuleDispatchEvent(CmdModule& module, int32_t cmdId, const std::any& argument) {
    module.DispatchEvent(cmdId, argument);
}
void SendProto(NetworkMgr& network, const std::shared_ptr<const google::protobuf::Message>& message,
               XConnectType connType) {
    if (!message)
        throw NullError("A message is needed.");
    network.Send(*message, connType);
}

// One Send for both kinds of message: a generated one, or one of the layer's own classes.
int SendEither(lua_State* L) {
    const HotBind::Box* box = HotBind::BoxAt(L, 2);
    const bool generated = box && box->cls->IsA(HotBind::ClassInfo::Of<google::protobuf::Message>());
    return generated ? HotBind::Detail::StaticThunk<&SendProto>(L)
                     : HotBind::Detail::StaticThunk<&SendMessage>(L);
}

/// The parser of a message class: a generated class's, found by its full name, which decodes natively into
/// messages drawn from the registry's pool of the class, or one of the layer's own classes, whose bodies the
/// network threads keep as bytes for the main thread.
MessageParser ParserOfClass(const std::string& className) {
    const google::protobuf::Descriptor* descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(className);
    const google::protobuf::Message* prototype =
        descriptor ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)
                   : nullptr;
    if (!prototype)
        return HotMessageBytes::ParserOf(className);
    // The prototype is the library's, and lives as long as the process.
    return XProto::PooledParser(*prototype);
}

/// A parser as the layer holds one, to hand to the registry or to parse bytes itself.
struct HotMessageParser {
    MessageParser parse;
};

std::shared_ptr<HotMessageParser> NewParser(const std::string& className) {
    if (className.empty())
        throw std::invalid_argument("A parser needs the full name of its message class.");
    return std::make_shared<HotMessageParser>(HotMessageParser{ParserOfClass(className)});
}

AnyMessage ParseWhole(const HotMessageParser& parser, const std::string& bytes) {
    return parser.parse(AsBytes(bytes));
}

AnyMessage ParseRange(const HotMessageParser& parser, const std::string& bytes, int32_t offset,
                      int32_t length) {
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > bytes.size())
        throw std::out_of_range(
            fmt::format("The range {}, {} lies outside the {} bytes.", offset, length, bytes.size()));
    return parser.parse(AsBytes(bytes).subspan(static_cast<size_t>(offset), static_cast<size_t>(length)));
}

/// ParseFrom(bytes) parses them whole, ParseFrom(bytes, offset, length) the range.
int ParseFrom(lua_State* L) {
    return lua_gettop(L) > 2 ? HotBind::Detail::StaticThunk<&ParseRange>(L)
                             : HotBind::Detail::StaticThunk<&ParseWhole>(L);
}

/// A message class travels under `protoId`, and the id's bodies are parsed with the class's own parser.
void PrepareWithOwnParser(int32_t protoId, const std::string& className) {
    XProto::PrepareProto(protoId, MessageClass{className}, ParserOfClass(className));
}

/// The same with the parser given, which may be nil: the id then has no parser, and its bodies are dropped.
void PrepareWithParser(int32_t protoId, const std::string& className,
                       const std::shared_ptr<HotMessageParser>& parser) {
    XProto::PrepareProto(protoId, MessageClass{className}, parser ? parser->parse : MessageParser());
}

int PrepareProto(lua_State* L) {
    return lua_gettop(L) > 2 ? HotBind::Detail::StaticThunk<&PrepareWithParser>(L)
                             : HotBind::Detail::StaticThunk<&PrepareWithOwnParser>(L);
}

/// The game protocol's messages are made by name alone. Naming one message of each file links the file, and
/// so its classes' descriptors, into the program.
void LinkGameProtocol() {
    for (const google::protobuf::Descriptor* descriptor :
         {Vemra::PingReq::descriptor(), Vemra::EnterChatReq::descriptor(),
          Vemra::GetGoodsListReq::descriptor(), Vemra::GetMailListReq::descriptor(),
          Vemra::PvpMatchReq::descriptor(), Vemra::QuestInfReq::descriptor(),
          Vemra::TownDataReq::descriptor()})
        static_cast<void>(descriptor);
}

}  // namespace

void BindNet(lua_State* L) {
    using HotBind::ClassBinder;
    LinkGameProtocol();
    HotBind::BindEnum<XConnectType>(L, "XConnectType");
    // A script has the manager from XInterface.NetworkMgr.
    ClassBinder<NetworkMgr>(L, "NetworkMgr")
        .Method<&NetworkMgr::ConnectToServer>("ConnectToServer")
        .Method<&NetworkMgr::CheckConnectToServer>("CheckConnectToServer")
        .Method<&NetworkMgr::Close>("Close")
        .Method<&NetworkMgr::CloseTest>("CloseTest")
        .Method<&NetworkMgr::SetChkNetwork>("SetChkNetwork")
        .Raw("Send", &SendEither);
    ClassBinder<CmdHandler>(L, "CmdHandler")
        .Property<&CmdHandler::cmdId, &CmdHandler::SetCmdId>("cmdId")
        .Property<&CmdHandler::handlerKey, &CmdHandler::SetHandlerKey>("handlerKey")
        .Method<&CmdHandler::Release>("Release");
    // A message handler goes under the message's id or its class's; removal takes the handler's callback,
    // or its record's key, in second place.
    ClassBinder<CmdFaceFacade>(L, "CmdFace")
        .Raw("RegisterProto", &HotBind::NumberOr<&RegisterProto, &RegisterProtoByClass>)
        .Raw("UnregisterProto", &HotBind::NumberOr<&UnregisterProtoByKey, &UnregisterProto, 2>)
        .Static<&RegisterLocalEvent>("RegisterEvent")
        .Raw("UnregisterEvent", &HotBind::NumberOr<&UnregisterLocalEventByKey, &UnregisterLocalEvent, 2>)
        .Static<&DispatchLocalEvent>("DispathchEvent");
    ClassBinder<XProtoFacade>(L, "XProto").Raw("PrepareProto", &PrepareProto);
    ClassBinder<HotMessageParser>(L, "MessageParser").Static<&NewParser>("New").Raw("ParseFrom", &ParseFrom);
    ClassBinder<CmdModule>(L, "CmdModule")
        .Raw("RegisterProto", &HotBind::NumberOr<&ModuleRegisterProto, &ModuleRegisterProtoByClass, 2>)
        .Raw("UnregisterProto", &HotBind::NumberOr<&ModuleUnregisterProto, &ModuleUnregisterProtoByClass, 2>)
        .Method<&CmdModule::ClearProtos>("ClearProtos")
        .Static<&ModuleRegisterEvent>("RegisterEvent")
        .Static<&ModuleRegisterHotEvent>("RegisterHotEvent")
        .Static<&ModuleDispatchEvent>("DispatchEvent")
        .Static<&ModuleUnregisterEvent>("UnregisterEvent")
        .Method<&CmdModule::ClearEvents>("ClearEvents");
    ClassBinder<CmdModule2Hot>(L, "CmdModule2Hot").Base<CmdModule>().Base<ILogout>();
}

}  // namespace Zorlo::Bindings
