/*
 * Walks a file's bytes once, collecting each table's row keys and noting whether a field is
 * undeclared. FileTypes first turns the schema into arrays indexed by tag; Walk uses them to tell
 * lists from other fields, WalkRow reads a row's key and FindsUnknownField descends into nested
 * records. Only the unknown-field flag is reset by Walk: keys and row counts stay, so every file
 * needs a copy of the FileWalk that has not walked yet.
 */
#include "config/FileWalk.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "framework/core/proto/UnknownFields.h"
#include "framework/core/proto/WireReader.h"

namespace Zorlo::Config {

// Reached by the first key that is not above the last, and by all keys after it. For 3, 8, 5 the
// set takes in 3 and 8, then 5 is hashed and appended. The list is kept beside the set, since
// KeysOf hands it out in file order.
bool KeySet::InsertOutOfOrder(int64_t key) {
    if (!m_isHashed) {
        m_isHashed = true;
        for (const int64_t earlier : m_inOrder)
            Hash(earlier);
    }
    if (!Hash(key))
        return false;
    m_inOrder.push_back(key);
    return true;
}

bool KeySet::Hash(int64_t key) {
    // A key equal to the free mark cannot sit in a slot, so a flag records it; the second such key
    // finds the flag set and is refused.
    if (key == kFree)
        return !std::exchange(m_holdsFreeMark, true);
    // Also covers the empty table, whose mask would otherwise be computed from size 0.
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    const size_t mask = m_slots.size() - 1;
    // Folded keys with the same low field differ only from bit 31 up, and so would their products;
    // the shift brings those upper bits into the slot number.
    for (size_t slot = ((static_cast<uint64_t>(key) * kGoldenRatio) >> 32) & mask;;
         slot = (slot + 1) & mask) {
        if (m_slots[slot] == kFree) {
            m_slots[slot] = key;
            ++m_count;
            return true;
        }
        if (m_slots[slot] == key)
            return false;
    }
}

void KeySet::Grow() {
    constexpr size_t kFewest = 64;
    // Sizes run 64, 128, 256 and so on: the mask in Hash needs a power of two. Doubling also
    // leaves room enough that Hash does not call Grow again while the old keys move.
    std::vector<int64_t> old(std::max(kFewest, 2 * m_slots.size()), kFree);
    old.swap(m_slots);
    m_count = 0;
    for (const int64_t key : old) {
        if (key != kFree)
            Hash(key);
    }
}

FileTypes::FileTypes(const google::protobuf::Descriptor& root) {
    // The root has to be entered first, so that its index is kRoot.
    TypeOf(root);
    // The list grows as records of new types turn up.
    for (size_t type = 0; type < m_types.size(); ++type) {
        const google::protobuf::Descriptor& descriptor = *m_types[type].descriptor;
        int largest = 0;
        for (int index = 0; index < descriptor.field_count(); ++index) {
            const google::protobuf::FieldDescriptor& field = *descriptor.field(index);
            largest = std::max(largest, field.number());
            // Enters the record types before Learn below looks them up in m_typeOf.
            if (field.message_type())
                TypeOf(*field.message_type());
        }
        // A tag is the field number shifted by 3 plus the wire type, so a largest number of 5
        // needs 48 entries. The cap of 2048 covers numbers up to 255; Fields::FieldOf asks Learn
        // for tags beyond the array.
        std::vector<Type> byTag(std::min(static_cast<uint32_t>(largest + 1) << 3, kListedTags));
        for (uint32_t tag = 0; tag < byTag.size(); ++tag)
            byTag[tag] = Learn(static_cast<Type>(type), tag);
        m_types[type].byTag = std::move(byTag);
    }
}

FileTypes::Type FileTypes::TypeOf(const google::protobuf::Descriptor& descriptor) {
    if (const Type* known = m_typeOf.Find(&descriptor))
        return *known;
    const auto type = static_cast<Type>(m_types.size());
    // Listed before its fields are examined, so a type that contains itself, directly or through
    // others, is found again instead of being added without end.
    m_types.push_back({&descriptor, {}});
    m_typeOf.Add(&descriptor, type);
    return type;
}

FileTypes::Type FileTypes::Learn(Type type, uint32_t tag) const {
    const google::protobuf::FieldDescriptor* field =
        FieldOfTag(*m_types[static_cast<size_t>(type)].descriptor, tag);
    if (!field)
        return kUnknown;
    return field->message_type() ? m_typeOf[field->message_type()] : kValue;
}

FileWalk::FileWalk(const google::protobuf::Descriptor& root) : m_types(std::make_shared<FileTypes>(root)) {}

void FileWalk::AddTable(int listNumber, std::string table, std::optional<KeyFields> fields) {
    if (!fields)
        return;
    if (static_cast<size_t>(listNumber) >= m_tables.size())
        m_tables.resize(static_cast<size_t>(listNumber) + 1);
    m_tables[static_cast<size_t>(listNumber)] = Table{.name = std::move(table), .fields = *fields};
}

// Reads one row's key and files it, looking for unknown fields on the way. Short varints take the
// quick path, other fields the general one.
inline bool FileWalk::WalkRow(Table& rows, const FileTypes::Fields& fields, ByteSpan bytes) {
    // The row's own fields, the last of each key field counting, as the parser takes them. No field has the
    // number 0, so neither has the tag 0.
    const uint32_t lowTag = WireTag(static_cast<uint32_t>(rows.fields.low), WireType::Varint);
    const uint32_t highTag =
        rows.fields.high ? WireTag(static_cast<uint32_t>(rows.fields.high), WireType::Varint) : 0;
    bool holdsUnknownFields = m_holdsUnknownFields;
    int32_t low = 0;
    int32_t high = 0;
    WireReader row(bytes);
    WireField field;
    for (;;) {
        uint32_t tag = 0;
        uint64_t varint = 0;
        if (row.NextShortVarint(tag, varint)) {
            // A varint holds no record to look into.
            holdsUnknownFields = holdsUnknownFields || fields.FieldOf(tag) == FileTypes::kUnknown;
        } else if (row.Next(field)) {
            tag = field.tag;
            varint = field.varint;
            if (!holdsUnknownFields) {
                const FileTypes::Type inner = fields.FieldOf(tag);
                if (inner == FileTypes::kUnknown)
                    holdsUnknownFields = true;
                else if (inner >= 0)
                    holdsUnknownFields = FindsUnknownField(field.value, inner, 2);
            }
        } else {
            break;
        }
        // Whole tags are compared, so a key field's number with another wire type does not count.
        // A highTag of 0 matches nothing.
        if (tag == lowTag)
            low = static_cast<int32_t>(varint);
        else if (tag == highTag)
            high = static_cast<int32_t>(varint);
    }
    m_holdsUnknownFields = holdsUnknownFields;
    if (row.Failed())
        return false;
    // A negative low field borrows from the high part: high 1 and low -7 give 2147483641.
    const int64_t key = rows.fields.high ? (int64_t{high} << 31) + low : low;
    if (!rows.keys.Insert(key)) [[unlikely]] {
        // The table's later rows are no longer walked, neither for keys nor for unknown fields,
        // which is why KeysOf and HoldsUnknownFields count only after a Clear walk.
        rows.repeatedRow = rows.rows;
        rows.repeatedKey = key;
        rows.keys = {};
    }
    ++rows.rows;
    return true;
}

FileWalk::Scan FileWalk::Walk(ByteSpan bytes) {
    m_holdsUnknownFields = false;
    WireReader file(bytes);
    WireField list;
    // A list's rows come one after another under the same tag, so what a tag stands for is looked up once
    // for each run of it. No field has the tag 0.
    uint32_t runTag = 0;
    FileTypes::Type type = FileTypes::kUnknown;
    // Fields has no default constructor, so the root's serve as a start; they are replaced before
    // a row is walked.
    FileTypes::Fields fields = m_types->FieldsOf(FileTypes::kRoot);
    Table* rows = nullptr;
    for (;;) {
        uint32_t tag = 0;
        ByteSpan value;
        if (!file.NextShortLengthDelimited(tag, value)) {
            if (!file.Next(list))
                break;
            tag = list.tag;
            value = list.value;
        }
        if (tag != runTag) {
            runTag = tag;
            type = m_types->FieldOf(FileTypes::kRoot, tag);
            // A list's field is always a record. Another field would be looked into only for unknown fields.
            const uint32_t number = tag >> 3;
            // The pointer holds through the walk because m_tables is not resized during it. Lists
            // that alternate in the file are looked up again and continue with their own keys.
            rows = type >= 0 && number < m_tables.size() && m_tables[number] ? &*m_tables[number] : nullptr;
            if (rows)
                fields = m_types->FieldsOf(type);
        }
        if (type == FileTypes::kUnknown) {
            m_holdsUnknownFields = true;
            continue;
        }
        if (!rows) {
            // A record without a registered table is searched for unknown fields only, and no
            // longer once one was found.
            if (type >= 0 && !m_holdsUnknownFields)
                m_holdsUnknownFields = FindsUnknownField(value, type, 1);
            continue;
        }
        if (rows->repeatedRow < 0 && !WalkRow(*rows, fields, value))
            return Scan::Unscannable;
    }
    if (file.Failed())
        return Scan::Unscannable;
    const bool isRepeated = std::ranges::any_of(
        m_tables, [](const std::optional<Table>& table) { return table && table->repeatedRow >= 0; });
    return isRepeated ? Scan::Repeated : Scan::Clear;
}

// Stops at the first undeclared field, at any level. The depth limit bounds the recursion on
// deeply nested bytes.
bool FileWalk::FindsUnknownField(ByteSpan bytes, FileTypes::Type type, int depth) const {
    if (depth > kDeepestRecord)
        return true;
    WireReader fields(bytes);
    WireField field;
    while (fields.Next(field)) {
        const FileTypes::Type inner = m_types->FieldOf(type, field.tag);
        if (inner == FileTypes::kUnknown)
            return true;
        if (inner >= 0 && FindsUnknownField(field.value, inner, depth + 1))
            return true;
    }
    // What is no field, which parsed bytes never hold, is not known either.
    return fields.Failed();
}

// The result points into this walk's own table, so it must not outlive the walk or a later
// AddTable that resizes the list.
const std::vector<int64_t>* FileWalk::KeysOf(int listNumber) const {
    const auto number = static_cast<size_t>(listNumber);
    if (number >= m_tables.size() || !m_tables[number])
        return nullptr;
    return &m_tables[number]->keys.InOrder();
}

// Gives an empty text when no table repeats a key. For keys 5, 9, 5 the stored index is 2 and the
// message says row 3.
std::string FileWalk::RepeatedRow() const {
    for (const std::optional<Table>& rows : m_tables) {
        if (rows && rows->repeatedRow >= 0)
            return fmt::format("Row {} of {}List repeats the key {}.", rows->repeatedRow + 1, rows->name,
                               rows->repeatedKey);
    }
    return {};
}

}  // namespace Zorlo::Config
