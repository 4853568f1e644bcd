/// Received messages of one generated class, parsed into objects that are used again once the last holder of
/// each has let it go, so that a message costs no allocation once the pool has grown to the traffic. A
/// handler may keep the message it is given for as long as it likes: the object goes back only when the
/// last reference to it ends, on whatever thread that is. Any thread may parse.
///
/// A body above kLargestPooledBody is parsed into a message of its own, which is freed as usual, so that
/// what the pool keeps between uses stays small.
#pragma once

#include <atomic>
#include <memory>

#include "engine/base/Bytes.h"
#include "framework/core/proto/AnyMessage.h"
#include "net/SlotPool.h"

namespace google::protobuf {
class Descriptor;
class Message;
class Reflection;
}  // namespace google::protobuf

namespace Zorlo {

class MessagePool {
public:
    static constexpr size_t kLargestPooledBody = 4096;

    /// `prototype` outlives the pool: a generated class's default instance.
    static std::shared_ptr<MessagePool> Make(const google::protobuf::Message& prototype);

    MessagePool(const MessagePool&) = delete;
    MessagePool& operator=(const MessagePool&) = delete;

    /// A message of the class with the body merged in, as ParseProto reads it, which throws for a damaged
    /// body.
    AnyMessage Parse(ByteSpan body);

private:
    /// Room in an item for what the standard library keeps beside a shared message: the counts, the
    /// pointer and the allocator. An item then fills one cache line of the pool's.
    static constexpr size_t kControlBlock = 40;

    struct Item {
        std::unique_ptr<google::protobuf::Message> message;
        MessagePool* pool = nullptr;
        alignas(16) std::byte controlBlock[kControlBlock];
    };

    template <class U>
    struct InItem;

    explicit MessagePool(const google::protobuf::Message& prototype);
    ~MessagePool() = default;

    /// Parses as ParseProto does, with the class's schema found once for the pool, not once a message.
    void ParseInto(ByteSpan body, google::protobuf::Message& message) const;

    void GiveBack(Item& item);
    /// The owners' handle and each message out hold the pool.
    void Retain() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    const google::protobuf::Message& m_prototype;
    const google::protobuf::Descriptor& m_type;
    /// Asked once: the library finds it through a check that its tables are made, at every call.
    const google::protobuf::Reflection& m_reflection;
    /// The class holds no message: whatever its parse leaves that the schema does not declare is then kept
    /// at its top, where asking costs less than walking the bytes.
    const bool m_isFlat;
    SlotPool<Item> m_items;
    std::atomic<int64_t> m_refs = 1;
};

}  // namespace Zorlo
