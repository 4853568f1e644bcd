/*
 * Writes values as text by recursion: Reference looks an object up and reads its fields, Object
 * writes them, and Value hands nested references back to Reference. The three append to one static
 * string, which each DumpAsString first resets through Begin and then returns as a copy, so a
 * result outlives the next dump.
 */
#include "framework/devtools/Dumper.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Log.h"

namespace Zorlo::DevTools::Dumper {

namespace {

using Kind = DumpNode::Kind;

std::string& Text() {
    static std::string s_text = [] {
        std::string text;
        text.reserve(1024);
        return text;
    }();
    return s_text;
}

class Walk {
public:
    void Object(const std::string& typeName, const std::vector<DumpNode>& fields) {
        Text() += "<" + typeName + ">{";
        for (const DumpNode& field : fields) {
            Text() += field.name + "=";
            Value(field);
        }
        Text() += "}";
    }

    // Separators belong to the values, so a closing bracket follows the last one directly: a list
    // of the plain values 1 and 2 gives "[1, 2, ]".
    void Value(const DumpNode& value) {
        switch (value.kind) {
            case Kind::Null: Text() += "null,"; return;
            case Kind::Plain: Text() += value.text + ", "; return;
            case Kind::List:
                Text() += "[";
                for (const DumpNode& element : value.children)
                    Value(element);
                Text() += "]";
                return;
            case Kind::Record:
            case Kind::Map:
                Text() += "{";
                for (const DumpNode& field : value.children) {
                    Text() += field.name + "=";
                    Value(field);
                }
                Text() += "}";
                return;
            case Kind::Reference: Reference(value.target); return;
        }
    }

    // The id is resolved only now, so an object that no longer exists is written like a null.
    void Reference(Engine::ObjectId id) {
        Engine::Object* target = Engine::Object::Find(id);
        if (!target) {
            Text() += "null,";
            return;
        }
        const std::string typeName = DumpTypeName(*target);
        // Only objects still open on the path count as a cycle. One held by two sibling fields is
        // written in full both times, because the pop below takes it off the path after the first.
        if (std::ranges::find(m_path, id) != m_path.end()) {
            Text() += "<" + typeName + ">{cycle}";
            return;
        }
        m_path.push_back(id);
        Object(typeName, ReadFields(*target));
        m_path.pop_back();
    }

private:
    /// The objects being dumped, outermost first.
    std::vector<Engine::ObjectId> m_path;
};

// The hint goes in after the clearing and so stands directly before the dump, with no separator.
std::string& Begin(std::string_view hint) {
    Text().clear();
    Text() += hint;
    return Text();
}

}  // namespace

void Dump(Engine::Object* object, std::string_view hint) {
    Engine::Log::Write(Engine::LogKind::Log, DumpAsString(object, hint));
}

std::string DumpAsString(Engine::Object* object, std::string_view hint) {
    Begin(hint);
    Walk walk;
    if (object)
        walk.Reference(object->Id());
    else
        Text() += "null,";
    return Text();
}

std::string DumpAsString(const google::protobuf::Message& message, std::string_view hint) {
    Begin(hint);
    Walk().Object(DumpTypeName(message), ReadFields(message));
    return Text();
}

std::string DumpAsString(const std::vector<DumpNode>& list, std::string_view hint) {
    Begin(hint);
    Walk().Value(DumpNode{.type = "list", .kind = Kind::List, .children = list});
    return Text();
}

}  // namespace Zorlo::DevTools::Dumper
