/// What the developer dumps read of an object: its fields, as the object shows them to a field visitor, or
/// as a message's descriptor lists them. A reference to another engine object is kept as the object's id,
/// so that a dump decides itself whether to enter it; records and sub-messages are values, held whole.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace google::protobuf {
class Message;
}

namespace Zorlo::DevTools {

struct DumpNode {
    enum class Kind { Null, Plain, Record, List, Map, Reference };

    std::string name;  ///< Empty for an element of a list.
    std::string type;  ///< The field's type, as the dumps name it.
    Kind kind = Kind::Null;
    std::string text;  ///< The text form of a plain value.
    Engine::ObjectId target = 0;
    /// The fields of a record, the elements of a list, the values of a map under their keys' names.
    std::vector<DumpNode> children;
};

/// The type's name as source code writes it.
std::string DumpTypeName(const Engine::Object& object);
std::string DumpTypeName(const google::protobuf::Message& message);

std::vector<DumpNode> ReadFields(Engine::Object& object);
std::vector<DumpNode> ReadFields(const google::protobuf::Message& message);

}  // namespace Zorlo::DevTools
