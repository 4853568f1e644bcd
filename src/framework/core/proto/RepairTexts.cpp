#include "framework/core/proto/RepairTexts.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include <limits>
#include <unordered_map>

#include "framework/core/text/Utf.h"

namespace Zorlo {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;
using Wire = google::protobuf::internal::WireFormatLite;

/// As deep as the parser goes by default.
constexpr int kDeepestNesting = 100;

class Repairer {
public:
    /// False for damaged bytes.
    bool Rewrite(std::string_view bytes, const Descriptor& type, const std::string& path, std::string& out,
                 int depth) {
        if (depth > kDeepestNesting || bytes.size() > size_t{std::numeric_limits<int>::max()})
            return false;
        CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        StringOutputStream stream(&out);
        CodedOutputStream coded(&stream);
        std::unordered_map<int, int> occurrences;
        while (const uint32_t tag = in.ReadTag()) {
            const FieldDescriptor* field = type.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
            const bool isNested = field && Wire::GetTagWireType(tag) == Wire::WIRETYPE_LENGTH_DELIMITED &&
                                  (field->type() == FieldDescriptor::TYPE_STRING ||
                                   field->type() == FieldDescriptor::TYPE_MESSAGE);
            if (!isNested) {
                if (!Wire::SkipField(&in, tag, &coded))
                    return false;
                continue;
            }
            uint32_t length = 0;
            std::string value;
            if (!in.ReadVarint32(&length) || !in.ReadString(&value, static_cast<int>(length)))
                return false;
            std::string where = path.empty() ? field->name() : path + "." + field->name();
            if (field->is_repeated())
                where += "[" + std::to_string(occurrences[field->number()]++) + "]";
            if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
                std::string nested;
                if (!Rewrite(value, *field->message_type(), where, nested, depth + 1))
                    return false;
                value = std::move(nested);
            } else if (std::string sound = Utf::Repair(value); sound != value) {
                value = std::move(sound);
                if (m_count++ == 0)
                    m_first = std::move(where);
            }
            coded.WriteTag(tag);
            coded.WriteVarint32(static_cast<uint32_t>(value.size()));
            coded.WriteString(value);
        }
        return in.ConsumedEntireMessage() && !coded.HadError();
    }

    int32_t m_count = 0;
    std::string m_first;
};

}  // namespace

std::optional<RepairedTexts> RepairTexts(ByteSpan bytes, const Descriptor& type) {
    Repairer repairer;
    std::string out;
    if (!repairer.Rewrite(AsText(bytes), type, "", out, 0))
        return std::nullopt;
    if (repairer.m_count == 0)
        return RepairedTexts{.bytes = Bytes(bytes.begin(), bytes.end())};
    return RepairedTexts{
        .bytes = ToBytes(out), .count = repairer.m_count, .first = std::move(repairer.m_first)};
}

}  // namespace Zorlo
