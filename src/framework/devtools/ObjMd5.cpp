/*
 * Turns each top-level field into one text, hashes it, and hashes the resulting lines once more
 * for the whole object. Calcuate sets the pass types and hands the fields to Digest, which calls
 * CalcuMsg; that recurses through lists, maps, records and references, sharing the pass types and
 * the visited set as members.
 */
#include "framework/devtools/ObjMd5.h"

#include <fmt/core.h>

#include <algorithm>

#include "framework/core/utils/Digests.h"

namespace Zorlo::DevTools {

namespace {

using Kind = DumpNode::Kind;

}  // namespace

// The pass types are tested on references inside the graph, not on the object given here, which is
// digested even if its own type is among them.
std::string ObjMd5::Calcuate(Engine::Object* object, std::vector<Engine::ObjectType> passTypes) {
    m_passTypes = std::move(passTypes);
    if (!object)
        return GetMD5ByString("null");
    return Digest(DumpTypeName(*object), ReadFields(*object));
}

std::string ObjMd5::Calcuate(const google::protobuf::Message& message) {
    m_passTypes.clear();
    return Digest(DumpTypeName(message), ReadFields(message));
}

// Each field starts with nothing visited, so an object shared by two fields counts in both.
std::string ObjMd5::Digest(const std::string& typeName, const std::vector<DumpNode>& fields) {
    std::string lines;
    for (const DumpNode& field : fields) {
        m_visited.clear();
        const std::optional<std::string> message = CalcuMsg(field);
        // A field passed over still gets its line, with "pass" for the digest, and so counts in
        // the total.
        lines += fmt::format("{}.{} {} {}\n", typeName, field.name, field.type,
                             message ? GetMD5ByString(*message) : "pass");
    }
    return fmt::format("计算MD5 \n{} {}\n{}", typeName, GetMD5ByString(lines), lines);
}

// The bytes are neither padded nor separated, so the length varies: hex "0a0f" becomes "1015".
std::string ObjMd5::GetMD5ByString(std::string_view text) {
    const std::string hex = XUtils::md5(text);
    std::string decimal;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        decimal += std::to_string(std::stoi(hex.substr(i, 2), nullptr, 16));
    return decimal;
}

std::optional<std::string> ObjMd5::CalcuMsg(const DumpNode& value) {
    switch (value.kind) {
        case Kind::Null: return "null";
        case Kind::Plain: return value.text;
        case Kind::List: return CalcuArray(value);
        case Kind::Map: {
            // Count, then all keys, then all values: a map of a to 1 and b to 2 gives
            // "dict:2ab12".
            std::string text = fmt::format("dict:{}", value.children.size());
            for (const DumpNode& entry : value.children)
                text += entry.name;
            for (const DumpNode& entry : value.children)
                text += CalcuMsg(entry).value_or("");
            return text;
        }
        case Kind::Record: {
            std::string text;
            for (const DumpNode& field : value.children)
                text += CalcuMsg(field).value_or("");
            return text;
        }
        case Kind::Reference: break;
    }
    Engine::Object* target = Engine::Object::Find(value.target);
    if (!target)
        return "null";  // Destroyed since: as an empty reference.
    const bool passed =
        std::ranges::any_of(m_passTypes, [target](const auto& type) { return type.Includes(target); });
    // The insert both tests and marks. Marking comes before the fields are read, which is what
    // ends a cycle; a passed type is never marked.
    if (passed || !m_visited.insert(value.target).second)
        return std::nullopt;
    std::string text;
    for (const DumpNode& field : ReadFields(*target))
        text += CalcuMsg(field).value_or("");
    return text;
}

std::optional<std::string> ObjMd5::CalcuArray(const DumpNode& list) {
    // The count includes elements that are passed over, though they add no text of their own.
    std::string text = fmt::format("list:{}", list.children.size());
    for (const DumpNode& element : list.children)
        text += CalcuMsg(element).value_or("");
    return text;
}

}  // namespace Zorlo::DevTools
