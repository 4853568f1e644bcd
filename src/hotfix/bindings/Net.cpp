#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "framework/core/modules/ILogout.h"
#include "hotfix/HotMessageBytes.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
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

NetworkMgr& TheNetworkMgr() { return NetworkMgr::Instance(); }
void SendMessage(NetworkMgr& network, std::shared_ptr<IMessage> message, XConnectType connType) {
    if (!message)
        throw NullError("A message is needed.");
    network.Send(*message, connType);
}

// Handlers of the hot-update layer take the id and the message, of whichever kind it is.
void RegisterProto(int32_t cmdId, const ProtoCallback& callback, XConnectType connType) {
    CmdFace::RegisterProto(cmdId, CmdCallback(callback), connType);
}
void UnregisterProto(int32_t cmdId, const ProtoCallback& callback, XConnectType connType) {
    CmdFace::UnregisterProto(cmdId, CmdCallback(callback), connType);
}
void ModuleRegisterProto(CmdModule& module, int32_t cmdId, const ProtoCallback& callback,
                         XConnectType connType) {
    module.RegisterProto(cmdId, CmdCallback(callback), connType);
}
void ModuleUnregisterProto(CmdModule& module, int32_t cmdId, const ProtoCallback& callback,
                           XConnectType connType) {
    module.UnregisterProto(cmdId, CmdCallback(callback), connType);
}
void SendProto(NetworkMgr& network, const std::shared_ptr<const google::protobuf::Message>& message,
               XConnectType connType) {
    if (!message)
        throw NullError("A message is needed.");
    network.Send(*message, connType);
}

/// A message class travels under `protoId`: a generated class by its full name, decoded natively, or an
/// interpreted one, whose bodies the network threads keep as bytes.
void PrepareHotProto(int32_t protoId, const std::string& className) {
    const google::protobuf::Descriptor* descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(className);
    const google::protobuf::Message* prototype =
        descriptor ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)
                   : nullptr;
    if (prototype) {
        // The network threads decode with it; the prototype is the library's, and lives as long as the
        // process.
        XProto::PrepareProto(protoId, MessageClass{className}, [prototype](ByteSpan body) -> AnyMessage {
            std::shared_ptr<google::protobuf::Message> message(prototype->New());
            ParseProto(body, *message);
            return message;
        });
        return;
    }
    XProto::PrepareProto(protoId, MessageClass{className}, HotMessageBytes::ParserOf(className));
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

int32_t ProtoIdOf(std::string_view fullName) { return XProto::GetProtoId(MessageClass{fullName}); }

}  // namespace

void BindNet(lua_State* L) {
    using HotBind::ClassBinder;
    LinkGameProtocol();
    HotBind::EnumBinder::Of<XConnectType>(L, "XConnectType")
        .Value("SOCKET_MAIN", XConnectType::SOCKET_MAIN)
        .Value("SOCKET_LOGIN", XConnectType::SOCKET_LOGIN)
        .Value("SOCKET_CROSS_BATTLE", XConnectType::SOCKET_CROSS_BATTLE)
        .Value("SOCKET_CHAT_SERVER", XConnectType::SOCKET_CHAT_SERVER);
    ClassBinder<NetworkMgr>(L, "NetworkMgr")
        .Static<&TheNetworkMgr>("Instance")
        .Method<&NetworkMgr::ConnectToServer>("ConnectToServer")
        .Method<&NetworkMgr::Close>("Close")
        .Static<&SendMessage>("Send")
        .Static<&SendProto>("SendProto");
    ClassBinder<CmdFaceFacade>(L, "CmdFace")
        .Static<&RegisterProto>("RegisterProto")
        .Static<&UnregisterProto>("UnregisterProto");
    ClassBinder<XProtoFacade>(L, "XProto")
        .Static<&ProtoIdOf>("GetProtoId")
        .Static<&PrepareHotProto>("PrepareProto");
    ClassBinder<CmdModule>(L, "CmdModule")
        .Static<&ModuleRegisterProto>("RegisterProto")
        .Static<&ModuleUnregisterProto>("UnregisterProto")
        .Method<&CmdModule::ClearProtos>("ClearProtos")
        .Method<&CmdModule::ClearEvents>("ClearEvents");
    ClassBinder<CmdModule2Hot>(L, "CmdModule2Hot").Base<CmdModule>().Base<ILogout>();
}

}  // namespace Zorlo::Bindings
