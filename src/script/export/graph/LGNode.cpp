/*
 * Numbers graph nodes as they are constructed and renders their values as the text that names and
 * compares them.
 */
#include "script/export/graph/LGNode.h"

#include <fmt/format.h>

namespace Zorlo {

int32_t LGNode::s_autoNodeId = 0;

std::string LGNodeValue::ToString() const {
    switch (kind) {
        case Kind::None:
        case Kind::Null: return "null";
        case Kind::Bool: return boolean ? "true" : "false";
        case Kind::Double: return fmt::format("{}", number);
        case Kind::Int: return fmt::format("{}", static_cast<int64_t>(number));
        case Kind::Text: return text;
    }
    return "null";
}

// The increment comes first, so ids start at 1, the id that the flow layout moves to the front.
LGNode::LGNode(LGNType kind) : NodeId(++s_autoNodeId), NodeType(kind) {}

std::string LGNode::ToString() const { return EnumName(NodeType) + ":" + NodeValue.ToString(); }

// Compares text, so an Int 1 matches the name "1".
bool LGNode::IsSameWith(LGNType kind, const std::string& name, const StmtFor* /*loop*/) const {
    return NodeType == kind && NodeValue.ToString() == name;
}

}  // namespace Zorlo
