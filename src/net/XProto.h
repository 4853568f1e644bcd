/// The message registry: the id that each message class travels under, and the parser of each id. Network
/// threads may look up and decode while the main thread registers.
#pragma once

#include <span>

#include "net/CmdFace.h"

namespace ZProto {
enum ZProtoCmd : int;
}

namespace google::protobuf {
class Message;
}

namespace Zorlo::XProto {

/// Stands for the side of a command that has no message. No instance can be read or written.
class NullProto final : public IMessage {
public:
    MessageClass Class() const override { return {"Zorlo.XProto.NullProto"}; }
    void MergeFrom(google::protobuf::io::CodedInputStream&) override { throw NotImplementedError(); }
    void WriteTo(google::protobuf::io::CodedOutputStream&) const override { throw NotImplementedError(); }
    int32_t CalculateSize() const override { throw NotImplementedError(); }
};

// Registration. A class keeps the first id that it was given; an id keeps its latest parser, or lack of one.

void PrepareProto(int32_t protoId, MessageClass type, MessageParser parser);

template <class T>
void PrepareProto(int32_t protoId, MessageParser parser) {
    PrepareProto(protoId, MessageClass::Of<T>(), std::move(parser));
}

/// The parser of a generated class whose messages are drawn from the registry's pool of that class (see
/// MessagePool): equal in what it gives to ParserOf, without an allocation once the pool has grown.
MessageParser PooledParser(const google::protobuf::Message& prototype);

template <class T>
MessageParser PooledParserOf() {
    return PooledParser(T::default_instance());
}

/// These three leave the id without a parser. Ids are the same on every connection.
template <class T>
void AddReqProto(int32_t protoId, XConnectType) {
    PrepareProto<T>(protoId, nullptr);
}

template <class T>
void AddRespProto(int32_t protoId, XConnectType) {
    PrepareProto<T>(protoId, nullptr);
}

template <class Request, class Response>
void AddProto(ZProto::ZProtoCmd protoId) {
    if constexpr (!std::is_same_v<Request, NullProto>)
        AddReqProto<Request>(protoId, XConnectType::SOCKET_MAIN);
    if constexpr (!std::is_same_v<Response, NullProto>)
        AddRespProto<Response>(protoId, XConnectType::SOCKET_MAIN);
}

/// The battle protocol's commands, each with the parser of its response.
void InitOldProtos();
/// The heartbeat and its reply.
void InitZorlProtos();
void ClearOnlyFromEngine();
/// Makes the registry now. A thread that decodes is started after this, so that the registry, which a reset
/// destroys newest first, outlives it.
void MakeRegistry();

// Lookup.

/// 0 for a class that was never registered.
int32_t GetProtoId(MessageClass t);
int32_t GetProtoId(const AnyMessage& proto, XConnectType connType);

template <class T>
int32_t GetProtoId() {
    return GetProtoId(MessageClass::Of<T>());
}

/// May be empty. An id that was never registered throws std::out_of_range.
MessageParser GetParser(int32_t protoId);

// Decoding. An id without a parser, or a damaged body, is logged and gives no message.

/// A frame's body, in the pieces that it was received in.
AnyMessage DecodeProto(int32_t protoId, std::span<const ByteSpan> seq);
AnyMessage DecodeProto(int32_t protoId, ByteSpan bytes);

/// Decodes as DecodeProto does, for one connection's frames, one thread at a time: it keeps the parser of
/// the id that it decoded last for as long as the registry has not changed, so that a run of frames of one
/// id looks the registry up, under its lock, once.
class Decoder {
public:
    AnyMessage Decode(int32_t protoId, std::span<const ByteSpan> seq);

private:
    /// m_parser is the registry's parser of m_protoId while the registry's count of changes is m_changes.
    bool m_isKept = false;
    int32_t m_protoId = 0;
    uint64_t m_changes = 0;
    MessageParser m_parser;
};

// Handlers by message class.

template <class T>
void Register(const ProtoCallbackOf<T>& callback, XConnectType connType) {
    CmdFace::RegisterProto<T>(GetProtoId<T>(), callback, connType);
}

template <class T>
void Unregister(const ProtoCallbackOf<T>& callback, XConnectType connType) {
    CmdFace::UnregisterProto(GetProtoId<T>(), callback, connType);
}

}  // namespace Zorlo::XProto
