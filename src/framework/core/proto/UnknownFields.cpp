#include "framework/core/proto/UnknownFields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/wire_format_lite.h>

#include <array>
#include <memory>

#include "framework/core/containers/XMap.h"
#include "framework/core/proto/WireReader.h"

namespace Zorlo {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using Wire = google::protobuf::internal::WireFormatLite;

/// The field that the parser fills for this tag, if any.
const FieldDescriptor* MatchTag(const Descriptor& type, uint32_t tag) {
    const FieldDescriptor* field = type.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
    if (!field)
        return nullptr;

    const Wire::WireType given = Wire::GetTagWireType(tag);
    if (given == Wire::WireTypeForFieldType(static_cast<Wire::FieldType>(field->type())))
        return field;
    const bool isPackedRun = given == Wire::WIRETYPE_LENGTH_DELIMITED && field->is_repeated();
    return isPackedRun ? field : nullptr;
}

class TypeTags;

/// What a tag of one type stands for, once learnt.
struct KnownTag {
    enum class State : uint8_t { Unlearnt, Unknown, Known };
    State state = State::Unlearnt;
    TypeTags* record = nullptr;  ///< Null unless the field holds a message.
};

/// The tags of one message type, learnt as the walks meet them. Rows repeat the same few tags, and the
/// one-byte tags, those of fields 1 to 15, are answered from a plain array.
class TypeTags {
public:
    explicit TypeTags(const Descriptor& type) : m_type(type) {}

    template <class Learn>
    KnownTag Find(uint32_t tag, Learn learn) {
        if (tag < m_oneByte.size()) [[likely]] {
            KnownTag& known = m_oneByte[tag];
            if (known.state == KnownTag::State::Unlearnt) [[unlikely]]
                known = learn(m_type, tag);
            return known;
        }
        // A list's rows come one after another under the same tag.
        if (tag == m_lastLongerTag)
            return m_lastLonger;
        if (const KnownTag* known = m_longer.Find(tag))
            return Remember(tag, *known);
        // Only declared tags are kept, so that a stream of strange ones cannot grow the table.
        const KnownTag learnt = learn(m_type, tag);
        if (learnt.state != KnownTag::State::Known)
            return learnt;
        m_longer.Add(tag, learnt);
        return Remember(tag, learnt);
    }

private:
    static constexpr uint32_t kOneByteTags = 0x80;

    KnownTag Remember(uint32_t tag, KnownTag known) {
        m_lastLongerTag = tag;
        m_lastLonger = known;
        return known;
    }

    const Descriptor& m_type;
    std::array<KnownTag, kOneByteTags> m_oneByte;
    XMap<uint32_t, KnownTag> m_longer;
    uint32_t m_lastLongerTag = 0;  ///< Never a longer tag.
    KnownTag m_lastLonger;
};

/// One thread's knowledge of the types that it has walked. The types are the generated ones, which live as
/// long as the program, so what is learnt never goes stale.
class Scan {
public:
    bool FindsUnknownField(ByteSpan bytes, const Descriptor& type) {
        return FindsUnknownField(bytes, TagsOf(type));
    }

private:
    bool FindsUnknownField(ByteSpan bytes, TypeTags& tags) {
        const auto learn = [this](const Descriptor& type, uint32_t tag) { return Learn(type, tag); };
        WireReader fields(bytes);
        WireField field;
        while (fields.Next(field)) {
            const KnownTag known = tags.Find(field.tag, learn);
            if (known.state != KnownTag::State::Known)
                return true;
            if (known.record && FindsUnknownField(field.value, *known.record))
                return true;
        }
        // What is no field, which parsed bytes never hold, is not known either.
        return fields.Failed();
    }

    // A thread walks the same type's messages again and again: the last one found is kept aside. A type's
    // tags live as long as the scan.
    TypeTags& TagsOf(const Descriptor& type) {
        if (&type == m_lastType) [[likely]]
            return *m_lastTags;
        std::unique_ptr<TypeTags>& tags = m_types.GetOrAdd(&type);
        if (!tags)
            tags = std::make_unique<TypeTags>(type);
        m_lastType = &type;
        m_lastTags = tags.get();
        return *tags;
    }

    // Out of line, which leaves the walk its registers.
    [[gnu::noinline]] KnownTag Learn(const Descriptor& type, uint32_t tag) {
        const FieldDescriptor* field = MatchTag(type, tag);
        if (!field)
            return {KnownTag::State::Unknown};
        const Descriptor* recordType = field->message_type();
        return {KnownTag::State::Known, recordType ? &TagsOf(*recordType) : nullptr};
    }

    XMap<const Descriptor*, std::unique_ptr<TypeTags>> m_types;
    const Descriptor* m_lastType = nullptr;
    TypeTags* m_lastTags = nullptr;
};

}  // namespace

const FieldDescriptor* FieldOfTag(const Descriptor& type, uint32_t tag) { return MatchTag(type, tag); }

bool HoldsUnknownFields(ByteSpan bytes, const Descriptor& type) {
    thread_local Scan scan;
    return scan.FindsUnknownField(bytes, type);
}

}  // namespace Zorlo
