/*
 * Turns an engine object or a protobuf message into a tree of DumpNodes, with plain values as
 * text. An engine object calls back a FieldReader, whose Enter and Leave calls mark the nesting. A
 * message is read through its descriptor and reflection, with ReadFields and ReadValue calling
 * each other for sub-messages. References between engine objects are recorded by id and not
 * followed, so objects that refer to each other cannot cause endless descent.
 */
#include "framework/devtools/DumpTree.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <typeinfo>

#include "engine/base/Errors.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::DevTools {

namespace {

using Kind = DumpNode::Kind;
using google::protobuf::FieldDescriptor;

std::string VectorText(std::initializer_list<float> parts) {
    std::string text = "(";
    for (const float part : parts)
        text += fmt::format("{}{}", text.size() > 1 ? ", " : "", part);
    return text + ")";
}

// Has an overload for each alternative of PlainField; std::visit does not compile if one is
// lacking, so a new plain type needs its overload here.
struct PlainText {
    std::string operator()(const bool* value) const { return *value ? "True" : "False"; }
    std::string operator()(const int32_t* value) const { return std::to_string(*value); }
    std::string operator()(const float* value) const { return fmt::format("{}", *value); }
    std::string operator()(const std::string* value) const { return *value; }
    std::string operator()(const Engine::Vector2* value) const { return VectorText({value->x, value->y}); }
    std::string operator()(const Engine::Vector3* value) const {
        return VectorText({value->x, value->y, value->z});
    }
    std::string operator()(const glm::vec4* value) const {
        return VectorText({value->x, value->y, value->z, value->w});
    }
    std::string operator()(const Engine::Quaternion* value) const {
        return VectorText({value->x, value->y, value->z, value->w});
    }
    std::string operator()(const Engine::Color* value) const {
        return VectorText({value->r, value->g, value->b, value->a});
    }
};

// Indexed by the position of the alternative in PlainField, so both must keep the same order. The
// compiler does not check that; an index past the end makes at() throw.
constexpr std::array<const char*, 9> kPlainTypes = {"bool",    "int",     "float",      "string", "Vector2",
                                                    "Vector3", "Vector4", "Quaternion", "Color"};

/// Builds the tree while the object shows its fields; a visitor that changes nothing.
class FieldReader final : public Engine::FieldVisitor {
public:
    // Moves the tree out, so call it once, after the object has shown all its fields.
    std::vector<DumpNode> Take() { return std::move(m_top); }

protected:
    void VisitPlain(std::string_view name, PlainField field) override {
        Add(name, kPlainTypes.at(field.index()), Kind::Plain).text = std::visit(PlainText{}, field);
    }
    void VisitEnum(std::string_view name, int32_t& value, std::span<const EnumMember> members) override {
        DumpNode& node = Add(name, "enum", Kind::Plain);
        // The number stays as the text when no member has that value. If several members share it,
        // the last one listed gives the name.
        node.text = std::to_string(value);
        for (const EnumMember& member : members) {
            if (member.value == value)
                node.text = member.name;
        }
    }
    void VisitReference(std::string_view name, Handle<Engine::Object>& target,
                        Engine::ObjectType type) override {
        // An empty handle gives the kind Null and the id 0; otherwise the id alone is kept, and
        // the target's own fields are not read.
        DumpNode& node = Add(name, type.Name(), target ? Kind::Reference : Kind::Null);
        node.target = target ? target.Id() : 0;
    }
    bool EnterRecord(std::string_view name) override { return Enter(name, "record", Kind::Record); }
    // The count here and the keys in EnterMap arrive as writable references; the reader leaves
    // both untouched, as it only observes.
    bool EnterList(std::string_view name, size_t& /*count*/) override {
        return Enter(name, "list", Kind::List);
    }
    bool EnterMap(std::string_view name, std::vector<std::string>& /*keys*/) override {
        return Enter(name, "map", Kind::Map);
    }
    // Must pair with an earlier Enter call, since popping an empty vector is undefined.
    void Leave() override { m_open.pop_back(); }

private:
    // Appends to the innermost open node, or to the top level when none is open. The reference
    // holds only until the next node joins the same vector, so callers fill the node in at once.
    DumpNode& Add(std::string_view name, std::string type, Kind kind) {
        std::vector<DumpNode>& into = m_open.empty() ? m_top : m_open.back()->children;
        return into.emplace_back(DumpNode{.name = std::string(name), .type = std::move(type), .kind = kind});
    }
    // Opens the new node so that the fields that follow become its children, until Leave closes
    // it. The answer true asks for the contents to be shown.
    bool Enter(std::string_view name, std::string type, Kind kind) {
        m_open.push_back(&Add(name, std::move(type), kind));
        return true;
    }

    std::vector<DumpNode> m_top;
    /// The records, lists and maps being filled; children are added only to the innermost one, so the
    /// pointers stay valid.
    std::vector<DumpNode*> m_open;
};

// Messages and enums give their full name with the package; other fields give the name used in
// .proto files, such as "int32".
std::string FieldType(const FieldDescriptor& field) {
    if (field.message_type())
        return field.message_type()->full_name();
    if (field.enum_type())
        return field.enum_type()->full_name();
    return field.type_name();
}

// Reads one element of a repeated field, or a singular field, for which `index` is ignored.
// Protobuf's reflection treats a getter of the wrong type or cardinality as a fatal error, so each
// case must match both. An unset singular field reads as its default value.
std::string ScalarText(const google::protobuf::Message& message, const FieldDescriptor& field, int index) {
    const auto* reflection = message.GetReflection();
    const bool repeated = field.is_repeated();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return std::to_string(repeated ? reflection->GetRepeatedInt32(message, &field, index)
                                           : reflection->GetInt32(message, &field));
        case FieldDescriptor::CPPTYPE_INT64:
            return std::to_string(repeated ? reflection->GetRepeatedInt64(message, &field, index)
                                           : reflection->GetInt64(message, &field));
        case FieldDescriptor::CPPTYPE_UINT32:
            return std::to_string(repeated ? reflection->GetRepeatedUInt32(message, &field, index)
                                           : reflection->GetUInt32(message, &field));
        case FieldDescriptor::CPPTYPE_UINT64:
            return std::to_string(repeated ? reflection->GetRepeatedUInt64(message, &field, index)
                                           : reflection->GetUInt64(message, &field));
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return fmt::format("{}", repeated ? reflection->GetRepeatedDouble(message, &field, index)
                                              : reflection->GetDouble(message, &field));
        case FieldDescriptor::CPPTYPE_FLOAT:
            return fmt::format("{}", repeated ? reflection->GetRepeatedFloat(message, &field, index)
                                              : reflection->GetFloat(message, &field));
        case FieldDescriptor::CPPTYPE_BOOL:
            return (repeated ? reflection->GetRepeatedBool(message, &field, index)
                             : reflection->GetBool(message, &field))
                       ? "True"
                       : "False";
        case FieldDescriptor::CPPTYPE_ENUM:
            return (repeated ? reflection->GetRepeatedEnum(message, &field, index)
                             : reflection->GetEnum(message, &field))
                ->name();
        // Covers both string and bytes fields; bytes are returned raw, so the text need not be
        // printable.
        case FieldDescriptor::CPPTYPE_STRING:
            return repeated ? reflection->GetRepeatedString(message, &field, index)
                            : reflection->GetString(message, &field);
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
    // ReadValue handles messages itself and does not call this for them, so arriving here means a
    // mistake in the calling code.
    throw std::logic_error("The field " + field.full_name() + " holds no plain value");
}

// Leaves the name empty: ReadFields fills it in for a singular field, while elements of a list
// stay unnamed.
DumpNode ReadValue(const google::protobuf::Message& message, const FieldDescriptor& field, int index) {
    DumpNode node{.type = FieldType(field)};
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        node.kind = Kind::Plain;
        node.text = ScalarText(message, field, index);
        return node;
    }
    const auto* reflection = message.GetReflection();
    // HasField may be asked only of singular fields, so the test for repetition has to come first.
    // Nothing sets the kind on this path, which leaves DumpNode's default.
    if (!field.is_repeated() && !reflection->HasField(message, &field))
        return node;  // An absent sub-message is null, as an unset reference is.
    node.kind = Kind::Record;
    // Descends into the sub-message; the recursion ends because a message is a finite tree that
    // owns its parts.
    node.children = ReadFields(field.is_repeated() ? reflection->GetRepeatedMessage(message, &field, index)
                                                   : reflection->GetMessage(message, &field));
    return node;
}

}  // namespace

// For a polymorphic class, typeid on a reference gives the type of the actual object, not of the
// reference.
std::string DumpTypeName(const Engine::Object& object) { return TypeName(typeid(object)); }

std::string DumpTypeName(const google::protobuf::Message& message) {
    return message.GetDescriptor()->full_name();
}

// The object is not const because the visitor interface hands out writable references to its
// fields.
std::vector<DumpNode> ReadFields(Engine::Object& object) {
    FieldReader reader;
    object.VisitFields(reader);
    return reader.Take();
}

// Lists the fields in the order of their declaration, including unset ones: scalars show their
// default and lists are empty. Extensions and unknown fields are not among the descriptor's fields
// and do not appear.
std::vector<DumpNode> ReadFields(const google::protobuf::Message& message) {
    std::vector<DumpNode> fields;
    const auto* descriptor = message.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor& field = *descriptor->field(i);
        if (!field.is_repeated()) {
            fields.push_back(ReadValue(message, field, 0));
            fields.back().name = field.name();
            continue;
        }
        // This reference into `fields` stays valid because nothing else is added there until the
        // elements are read. Protobuf counts a map field as repeated, so it shows as a list of
        // records with a key and a value.
        DumpNode& list =
            fields.emplace_back(DumpNode{.name = field.name(), .type = "list", .kind = Kind::List});
        const int count = message.GetReflection()->FieldSize(message, &field);
        for (int element = 0; element < count; ++element)
            list.children.push_back(ReadValue(message, field, element));
    }
    return fields;
}

}  // namespace Zorlo::DevTools
