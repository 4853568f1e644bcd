/*
 * Copies a message's encoding field by field, following the schema into nested messages and
 * mending texts on the way. Each nested message is rebuilt in a string of its own, because a
 * mended text can change its length, and with it the length prefix of every message around it.
 */
#include "framework/core/proto/RepairTexts.h"

#include <google/protobuf/descriptor.h>

#include <unordered_map>

#include "framework/core/proto/WireReader.h"
#include "framework/core/text/Utf.h"

namespace Zorlo {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

/// As deep as the parser goes by default.
constexpr int kDeepestNesting = 100;

// Seven bits go into each byte, the lowest first, and the top bit is set while more follow: 300
// becomes AC 02.
void AppendVarint(std::string& out, uint64_t value) {
    constexpr uint8_t kMoreFollows = 0x80;
    for (; value >= kMoreFollows; value >>= 7)
        out += static_cast<char>(value | kMoreFollows);
    out += static_cast<char>(value);
}

class Repairer {
public:
    /// False for damaged bytes. What holds no text is copied as it stands.
    bool Rewrite(ByteSpan bytes, const Descriptor& type, const std::string& path, std::string& out,
                 int depth) {
        // The outermost message has depth 0, so 100 levels below it pass and the next one fails.
        if (depth > kDeepestNesting)
            return false;
        WireReader reader(bytes);
        std::unordered_map<int, int> occurrences;
        WireField field;
        while (reader.Next(field)) {
            const FieldDescriptor* declared = type.FindFieldByNumber(static_cast<int>(field.Number()));
            // A bytes field is length-delimited too, but need not be UTF-8, so it is copied
            // untouched.
            const bool isNested = declared && field.Type() == WireType::LengthDelimited &&
                                  (declared->type() == FieldDescriptor::TYPE_STRING ||
                                   declared->type() == FieldDescriptor::TYPE_MESSAGE);
            if (!isNested) {
                out += AsText(field.encoded);
                continue;
            }
            std::string where = path.empty() ? declared->name() : path + "." + declared->name();
            // Counted per field number, since entries of different repeated fields may alternate
            // within one message.
            if (declared->is_repeated())
                where += "[" + std::to_string(occurrences[declared->number()]++) + "]";
            std::string value;
            if (declared->type() == FieldDescriptor::TYPE_MESSAGE) {
                if (!Rewrite(field.value, *declared->message_type(), where, value, depth + 1))
                    return false;
            } else {
                value = Utf::Repair(AsText(field.value));
                // The count rises only for a text that changed, and only the first such text
                // leaves its path.
                if (value != AsText(field.value) && m_count++ == 0)
                    m_first = std::move(where);
            }
            // The length is written anew: one bad byte in a text of 5 becomes the three bytes of
            // U+FFFD, which makes 7.
            AppendVarint(out, field.tag);
            AppendVarint(out, value.size());
            out += value;
        }
        return !reader.Failed();
    }

    int32_t m_count = 0;
    std::string m_first;
};

}  // namespace

std::optional<RepairedTexts> RepairTexts(ByteSpan bytes, const Descriptor& type) {
    Repairer repairer;
    std::string out;
    if (!repairer.Rewrite(bytes, type, "", out, 0))
        return std::nullopt;
    // Copies the input rather than out, whose tags and lengths were encoded afresh and might
    // differ from it.
    if (repairer.m_count == 0)
        return RepairedTexts{.bytes = Bytes(bytes.begin(), bytes.end())};
    return RepairedTexts{
        .bytes = ToBytes(out), .count = repairer.m_count, .first = std::move(repairer.m_first)};
}

}  // namespace Zorlo
