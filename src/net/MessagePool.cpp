#include "net/MessagePool.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "engine/base/ScopeExit.h"
#include "framework/core/proto/UnknownFields.h"

namespace Zorlo {

/// Places the counts of a shared message in its item, and gives the item back when they end. The library
/// keeps a copy of this beside the counts, and deallocates through a copy of its own.
template <class U>
struct MessagePool::InItem {
    using value_type = U;

    explicit InItem(Item& held) : item(&held) {}
    template <class V>
    InItem(const InItem<V>& other) : item(other.item) {}

    U* allocate(size_t count) {
        static_assert(sizeof(U) <= kControlBlock && alignof(U) <= 16,
                      "The counts of a shared message do not fit in its item.");
        if (count != 1)
            throw std::bad_alloc();
        return reinterpret_cast<U*>(item->controlBlock);
    }

    void deallocate(U*, size_t) { item->pool->GiveBack(*item); }

    template <class V>
    bool operator==(const InItem<V>& other) const {
        return item == other.item;
    }

    Item* item;
};

namespace {

// In a proto3 class every field that it declares takes what its parser reads for it, and the rest is kept
// aside in the message that the field lies in.
bool IsFlat(const google::protobuf::Descriptor& type) {
    if (type.file()->syntax() != google::protobuf::FileDescriptor::SYNTAX_PROTO3)
        return false;
    for (int index = 0; index < type.field_count(); ++index) {
        if (type.field(index)->message_type())
            return false;
    }
    return true;
}

}  // namespace

MessagePool::MessagePool(const google::protobuf::Message& prototype)
    : m_prototype(prototype),
      m_type(*prototype.GetDescriptor()),
      m_reflection(*prototype.GetReflection()),
      m_isFlat(IsFlat(m_type)) {}

void MessagePool::ParseInto(ByteSpan body, google::protobuf::Message& message) const {
    ParseProto(body, message, false);
    const bool holdsUnknownFields =
        m_isFlat ? !m_reflection.GetUnknownFields(message).empty() : HoldsUnknownFields(body, m_type);
    if (holdsUnknownFields)
        message.DiscardUnknownFields();
}

std::shared_ptr<MessagePool> MessagePool::Make(const google::protobuf::Message& prototype) {
    return {new MessagePool(prototype), [](MessagePool* pool) { pool->Release(); }};
}

AnyMessage MessagePool::Parse(ByteSpan body) {
    Item* const item = body.size() <= kLargestPooledBody ? m_items.Take() : nullptr;
    if (!item) {
        std::shared_ptr<google::protobuf::Message> message(m_prototype.New());
        ParseInto(body, *message);
        return message;
    }
    bool parsed = false;
    const ScopeExit unused([&] {
        if (!parsed)
            m_items.Give(item);
    });
    if (!item->message)
        item->message.reset(m_prototype.New());
    ParseInto(body, *item->message);
    item->pool = this;
    Retain();
    parsed = true;
    // The message belongs to the item: nothing is deleted when the last reference ends.
    return std::shared_ptr<google::protobuf::Message>(
        item->message.get(), [](google::protobuf::Message*) {}, InItem<google::protobuf::Message>(*item));
}

void MessagePool::GiveBack(Item& item) {
    m_items.Give(&item);
    Release();
}

void MessagePool::Release() {
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

}  // namespace Zorlo
