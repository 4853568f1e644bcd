#include "assets/ManifestLimits.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Zorlo::ManifestLimits {

namespace {

// The field numbers and wire types of the manifest's schema that hold rows and list entries.
constexpr uint32_t kBundleTable = 3;
constexpr uint32_t kDataFileTable = 4;
constexpr uint32_t kDepends = 7;
constexpr uint32_t kAssets = 8;
constexpr uint32_t kVarint = 0;
constexpr uint32_t kFixed64 = 1;
constexpr uint32_t kLengthDelimited = 2;
constexpr uint32_t kFixed32 = 5;
constexpr int kMaxVarintShift = 63;

/// Walks the fields of one encoded message; stops at the first thing that is not a field.
class Fields {
public:
    explicit Fields(ByteSpan bytes) : m_next(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    struct Field {
        uint32_t number = 0;
        ByteSpan value;  ///< Of a length-delimited field only.
    };

    std::optional<Field> Next() {
        const std::optional<uint64_t> tag = Varint();
        if (!tag)
            return std::nullopt;
        Field field{static_cast<uint32_t>(*tag >> 3), {}};
        switch (*tag & 7) {
            case kVarint:
                if (!Varint())
                    return std::nullopt;
                return field;
            case kFixed64: return Skip(8) ? std::optional(field) : std::nullopt;
            case kFixed32: return Skip(4) ? std::optional(field) : std::nullopt;
            case kLengthDelimited: {
                const std::optional<uint64_t> length = Varint();
                if (!length || *length > static_cast<uint64_t>(m_end - m_next))
                    return std::nullopt;
                field.value = ByteSpan(m_next, static_cast<size_t>(*length));
                m_next += *length;
                return field;
            }
            default: return std::nullopt;
        }
    }

private:
    std::optional<uint64_t> Varint() {
        uint64_t value = 0;
        for (int shift = 0; m_next < m_end && shift <= kMaxVarintShift; shift += 7) {
            const uint8_t byte = *m_next++;
            value |= uint64_t{byte & 0x7Fu} << shift;
            if (byte < 0x80)
                return value;
        }
        return std::nullopt;
    }

    bool Skip(size_t count) {
        if (static_cast<size_t>(m_end - m_next) < count)
            return false;
        m_next += count;
        return true;
    }

    const uint8_t* m_next;
    const uint8_t* m_end;
};

[[noreturn]] void Refuse(const std::string& what, int64_t most) {
    throw std::length_error("The manifest holds more than " + std::to_string(most) + " " + what + ".");
}

}  // namespace

void Check(ByteSpan encoded) {
    if (encoded.size() > kMaxBytes)
        Refuse("bytes", static_cast<int64_t>(kMaxBytes));
    int64_t rows = 0;
    int64_t entries = 0;
    Fields manifest(encoded);
    while (const std::optional<Fields::Field> field = manifest.Next()) {
        if (field->number != kBundleTable && field->number != kDataFileTable)
            continue;
        if (++rows > kMaxRows)
            Refuse("rows", kMaxRows);
        if (field->number != kBundleTable)
            continue;
        Fields row(field->value);
        while (const std::optional<Fields::Field> member = row.Next()) {
            if ((member->number == kDepends || member->number == kAssets) && ++entries > kMaxListEntries)
                Refuse("entries in its bundles' lists", kMaxListEntries);
        }
    }
}

}  // namespace Zorlo::ManifestLimits
