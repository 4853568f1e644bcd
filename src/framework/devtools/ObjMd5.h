/// A digest of every field of an object graph, field by field, to compare an object's state between two
/// runs or two clients: equal states give equal text, and the lines show which field differs.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/ObjectType.h"
#include "framework/devtools/DumpTree.h"

namespace Zorlo::DevTools {

class ObjMd5 {
public:
    /// Objects of the pass types (and of types derived from them) are left out. Null gives the digest of
    /// "null". An object that is reached again is left out the second time, so a cycle ends.
    std::string Calcuate(Engine::Object* object, std::vector<Engine::ObjectType> passTypes = {});
    std::string Calcuate(const google::protobuf::Message& message);

    /// The 16 bytes of the text's MD5, each in decimal, one after another.
    static std::string GetMD5ByString(std::string_view text);
    static std::vector<DumpNode> FindAllFileds(Engine::Object& object) { return ReadFields(object); }

    /// The text that stands for a value, or nothing when the value is passed over.
    std::optional<std::string> CalcuMsg(const DumpNode& value);
    std::optional<std::string> CalcuArray(const DumpNode& list);

private:
    std::string Digest(const std::string& typeName, const std::vector<DumpNode>& fields);

    std::vector<Engine::ObjectType> m_passTypes;
    std::unordered_set<Engine::ObjectId> m_visited;
};

}  // namespace Zorlo::DevTools
