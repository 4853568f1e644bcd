#include "net/XProto.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/log/XLog.h"
#include "framework/core/pools/XSafePool.h"
#include "net/MessagePool.h"

namespace Zorlo::XProto {

namespace {

/// One for each connection.
constexpr int32_t kBodyBuffers = static_cast<int32_t>(XConnectType::SOCKET_SIZE);

struct Registry {
    /// Guards both tables. Parsers run, and are dropped, outside it.
    std::mutex lock;
    XMap<std::string, int32_t> s_dicType2Id;
    XMap<int32_t, MessageParser> s_dictParser;
    /// Counts the changes of the parsers, under the lock; read without it by a Decoder.
    std::atomic<uint64_t> parserChanges = 0;

    XSafePool<Bytes> bodyBuffers{[] { return std::make_shared<Bytes>(); }, [](Bytes& body) { body.clear(); },
                                 kBodyBuffers};

    /// One for each generated class that has been given a pooled parser; they outlive a clear, so that a
    /// class registered again keeps the objects it has made.
    std::mutex poolsLock;
    std::unordered_map<const google::protobuf::Descriptor*, std::shared_ptr<MessagePool>> pools;
};

AnyMessage ParsePieces(const MessageParser& parser, std::span<const ByteSpan> pieces) {
    if (pieces.size() == 1)
        return parser(pieces.front());

    XSafePool<Bytes>& buffers = ProcessWide<Registry>().bodyBuffers;
    const std::shared_ptr<Bytes> body = buffers.TakeObject();
    const ScopeExit giveBack([&] { buffers.PutObject(body); });
    for (const ByteSpan piece : pieces)
        body->insert(body->end(), piece.begin(), piece.end());
    return parser(*body);
}

// Only the id: a body, and so an error that quotes it, may hold a password.
void LogDecodeFailure(int32_t protoId, std::string_view failureText) {
    XLog::LogError(std::string(failureText) + std::to_string(protoId));
}

constexpr std::string_view kPiecesFailed = "XProto.DecodeProto ReadOnlySequence failed, protoId:";

AnyMessage Decode(int32_t protoId, std::span<const ByteSpan> pieces, std::string_view failureText) {
    try {
        return ParsePieces(GetParser(protoId), pieces);
    } catch (const std::exception&) {
        LogDecodeFailure(protoId, failureText);
        return nullptr;
    }
}

}  // namespace

void PrepareProto(int32_t protoId, MessageClass type, MessageParser parser) {
    Registry& registry = ProcessWide<Registry>();
    const std::scoped_lock lock(registry.lock);
    std::swap(registry.s_dictParser.GetOrAdd(protoId), parser);
    registry.parserChanges.fetch_add(1, std::memory_order_release);
    if (!registry.s_dicType2Id.ContainsKey(type.fullName))
        registry.s_dicType2Id.Add(std::string(type.fullName), protoId);
}

void ClearOnlyFromEngine() {
    Registry& registry = ProcessWide<Registry>();
    XMap<int32_t, MessageParser> dropped;
    const std::scoped_lock lock(registry.lock);
    registry.s_dicType2Id.Clear();
    std::swap(registry.s_dictParser, dropped);
    registry.parserChanges.fetch_add(1, std::memory_order_release);
}

void MakeRegistry() { (void)ProcessWide<Registry>(); }

MessageParser PooledParser(const google::protobuf::Message& prototype) {
    Registry& registry = ProcessWide<Registry>();
    std::shared_ptr<MessagePool> pool;
    {
        const std::scoped_lock lock(registry.poolsLock);
        std::shared_ptr<MessagePool>& kept = registry.pools[prototype.GetDescriptor()];
        if (!kept)
            kept = MessagePool::Make(prototype);
        pool = kept;
    }
    return [pool](ByteSpan body) { return pool->Parse(body); };
}

int32_t GetProtoId(MessageClass t) {
    // A handler's owner may ask from its destructor, after the registry has ended.
    Registry* registry = ExistingProcessWide<Registry>();
    if (!registry)
        return 0;
    const std::scoped_lock lock(registry->lock);
    const int32_t* protoId = registry->s_dicType2Id.Find(t.fullName);
    return protoId ? *protoId : 0;
}

int32_t GetProtoId(const AnyMessage& proto, XConnectType) { return GetProtoId(proto.Class()); }

MessageParser GetParser(int32_t protoId) {
    Registry& registry = ProcessWide<Registry>();
    const std::scoped_lock lock(registry.lock);
    return registry.s_dictParser[protoId];
}

AnyMessage DecodeProto(int32_t protoId, std::span<const ByteSpan> seq) {
    return Decode(protoId, seq, kPiecesFailed);
}

AnyMessage DecodeProto(int32_t protoId, ByteSpan bytes) {
    return Decode(protoId, {&bytes, 1}, "XProto.DecodeProto bytes failed, protoId:");
}

// A registration made after the count is read is seen at the next frame, as if the frame had come first.
AnyMessage Decoder::Decode(int32_t protoId, std::span<const ByteSpan> seq) {
    Registry& registry = ProcessWide<Registry>();
    try {
        if (!m_isKept || m_protoId != protoId ||
            m_changes != registry.parserChanges.load(std::memory_order_acquire)) {
            m_isKept = false;
            MessageParser parser;
            uint64_t changes = 0;
            {
                const std::scoped_lock lock(registry.lock);
                parser = registry.s_dictParser[protoId];
                changes = registry.parserChanges.load(std::memory_order_relaxed);
            }
            // The one it replaces is dropped here, outside the lock.
            m_parser = std::move(parser);
            m_protoId = protoId;
            m_changes = changes;
            m_isKept = true;
        }
        return ParsePieces(m_parser, seq);
    } catch (const std::exception&) {
        LogDecodeFailure(protoId, kPiecesFailed);
        return nullptr;
    }
}

}  // namespace Zorlo::XProto
