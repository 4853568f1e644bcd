/// One walk over the bytes of a config or language file before its parse, for what would otherwise take two:
/// a key that a table repeats, and a field that the schema does not declare, which the parse keeps unless
/// told to drop. The repeat is found before any row is built: a row in memory is as large as all its fields
/// together however few the file gives it, so a file of empty rows would otherwise take a hundred times its
/// size before its second row was refused.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo::Config {

/// The keys of one table's rows in the order of the file, and a set of them that finds a repeat. The set is
/// one array, since a node apiece would cost as much as the scan. While keys come in ascending order, as most
/// tables' do, none can repeat and the list is all there is, so that the scan does not wait on a table too
/// large for the cache; the first key out of order hashes them all.
class KeySet {
public:
    /// False when the key was there already; it is then left out of the list.
    bool Insert(int64_t key) {
        if (!m_isHashed && (m_inOrder.empty() || key > m_inOrder.back())) [[likely]] {
            m_inOrder.push_back(key);
            return true;
        }
        return InsertOutOfOrder(key);
    }

    /// Each key that Insert took, in the order in which it came.
    const std::vector<int64_t>& InOrder() const { return m_inOrder; }

private:
    /// Marks a free slot. The key itself is kept aside.
    static constexpr int64_t kFree = INT64_MIN;

    bool InsertOutOfOrder(int64_t key);
    bool Hash(int64_t key);
    void Grow();

    std::vector<int64_t> m_inOrder;
    bool m_isHashed = false;
    std::vector<int64_t> m_slots;
    size_t m_count = 0;
    bool m_holdsFreeMark = false;
};

/// The fields whose numbers make a row's key: the low one alone, or the pair that GenKey folds.
struct KeyFields {
    int low = 0;
    int high = 0;  ///< 0 for a key of one field.
};

/// Learns which fields `keyOf` reads by setting each integer field of a scratch row in turn. None when the
/// key is not made of such fields as GenKey makes it.
template <class Row, class KeyOf>
std::optional<KeyFields> LearnKeyFields(KeyOf keyOf) {
    const google::protobuf::Descriptor& type = *Row::descriptor();
    const google::protobuf::Reflection& reflection = *Row::GetReflection();
    const auto keyWith = [&](std::initializer_list<std::pair<int, int32_t>> values) {
        Row probe;
        for (const auto& [number, value] : values) {
            const google::protobuf::FieldDescriptor& field = *type.FindFieldByNumber(number);
            if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM)
                reflection.SetEnumValue(&probe, &field, value);
            else
                reflection.SetInt32(&probe, &field, value);
        }
        return static_cast<int64_t>(keyOf(probe));
    };
    KeyFields fields;
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        const bool isInteger = field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32 ||
                               field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM;
        if (!isInteger || field.is_repeated())
            continue;
        const int64_t key = keyWith({{field.number(), 1}});
        if (key == 1 && fields.low == 0)
            fields.low = field.number();
        else if (key == int64_t{1} << 31 && fields.high == 0)
            fields.high = field.number();
        else if (key != 0)
            return std::nullopt;
    }
    // The rule must give what the row's own key gives, signs and all.
    constexpr int32_t kLow = -7;
    constexpr int32_t kHigh = -123'456'789;
    const int64_t expected = fields.high ? (int64_t{kHigh} << 31) + kLow : kLow;
    const int64_t given =
        fields.high ? keyWith({{fields.low, kLow}, {fields.high, kHigh}}) : keyWith({{fields.low, kLow}});
    if (fields.low == 0 || given != expected)
        return std::nullopt;
    return fields;
}

/// What each tag stands for in each message type under a root, learnt from the descriptors all at once:
/// the walk for unknown fields of the parsed messages learns the same as it meets the tags.
class FileTypes {
public:
    using Type = int32_t;
    static constexpr Type kRoot = 0;
    static constexpr Type kUnknown = -2;  ///< A field that the type does not declare.
    static constexpr Type kValue = -1;    ///< A declared field that holds no record.

    /// What the tags of one type stand for, for a walk that asks of many of its fields.
    class Fields {
    public:
        /// kUnknown, kValue, or the type of the record that the field holds.
        Type FieldOf(uint32_t tag) const {
            return tag < m_listedTags ? m_byTag[tag] : m_types->Learn(m_type, tag);
        }

    private:
        friend class FileTypes;
        Fields(const FileTypes& types, Type type);

        const FileTypes* m_types;
        Type m_type;
        const Type* m_byTag;
        uint32_t m_listedTags;
    };

    explicit FileTypes(const google::protobuf::Descriptor& root);

    Fields FieldsOf(Type type) const { return {*this, type}; }
    Type FieldOf(Type type, uint32_t tag) const { return FieldsOf(type).FieldOf(tag); }

private:
    /// Tags of field numbers past this one are looked up each time.
    static constexpr uint32_t kListedTags = 256 << 3;

    struct Known {
        const google::protobuf::Descriptor* descriptor;
        std::vector<Type> byTag;  ///< Up to the tags of the largest field number that is listed.
    };

    Type TypeOf(const google::protobuf::Descriptor& descriptor);
    Type Learn(Type type, uint32_t tag) const;

    std::vector<Known> m_types;
    XMap<const google::protobuf::Descriptor*, Type> m_typeOf;
};

inline FileTypes::Fields::Fields(const FileTypes& types, Type type)
    : m_types(&types),
      m_type(type),
      m_byTag(types.m_types[static_cast<size_t>(type)].byTag.data()),
      m_listedTags(static_cast<uint32_t>(types.m_types[static_cast<size_t>(type)].byTag.size())) {}

/// The tables of one file by the field number of their list. The walk's own state is copied with it; what it
/// knows of the schema is shared.
class FileWalk {
public:
    enum class Scan {
        Clear,        ///< No table repeats a key.
        Repeated,     ///< RepeatedRow tells where.
        Unscannable,  ///< Damaged bytes, which the parse refuses too: the walk reads them as the parser does.
    };

    explicit FileWalk(const google::protobuf::Descriptor& root);

    /// A table without fields is left to the filing.
    void AddTable(int listNumber, std::string table, std::optional<KeyFields> fields);

    Scan Walk(ByteSpan bytes);
    /// "Row 3 of CfgUnitList repeats the key 7.", for the first table in field order that repeats a key.
    std::string RepeatedRow() const;
    /// After a walk that was Clear, what HoldsUnknownFields answers for the same bytes once they are parsed.
    bool HoldsUnknownFields() const { return m_holdsUnknownFields; }
    /// After a walk that was Clear, the key of each row of the list, in the order of the file, as the parsed
    /// row's own key fields give it; null for a table that was left to the filing.
    const std::vector<int64_t>* KeysOf(int listNumber) const;

private:
    struct Table {
        std::string name;
        KeyFields fields;
        KeySet keys;
        int rows = 0;
        int repeatedRow = -1;
        int64_t repeatedKey = 0;
    };

    /// As deep as the parser follows records inside records; deeper ones are taken to hold unknown fields.
    static constexpr int kDeepestRecord = 100;

    /// False for a row that is no message.
    [[gnu::always_inline]] bool WalkRow(Table& rows, const FileTypes::Fields& fields, ByteSpan bytes);
    bool FindsUnknownField(ByteSpan bytes, FileTypes::Type type, int depth) const;

    std::shared_ptr<const FileTypes> m_types;
    /// By field number; a table's lists in the two files are numbered from 1 to 46.
    std::vector<std::optional<Table>> m_tables;
    bool m_holdsUnknownFields = false;
};

}  // namespace Zorlo::Config
