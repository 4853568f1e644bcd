// The document as the flow-graph editor reads it. Its type names are this program's own: the editor's node
// classes are named under "Zorlo.Flow", and a built-in's node class is the one that the exporter writes for
// it.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "script/export/graph/LGenGraph.h"
#include "script/export/graph/LGraphNames.h"

namespace Zorlo {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kVersion = 2.8;
constexpr LGenPoint kTranslation{-4964, -4976};
/// Where a setter's flow port and value port sit below its corner, and how far in.
constexpr float kPortInset = 5;
constexpr float kFlowInOffsetY = 36;
constexpr float kValueOffsetY = 54;
constexpr int32_t kSimplexParaNum = 2;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kIndent = "  ";
/// The editor's own files close a canvas's node list so.
constexpr std::string_view kCanvasNodesClose = "\t\t\t";

constexpr std::string_view kFlowNamespace = "Zorlo.Flow.";

std::string FlowType(std::string_view name) { return std::string(kFlowNamespace) + std::string(name); }
// An absent argument is written as "object", so FlowType("CastTo", std::nullopt) gives
// "Zorlo.Flow.CastTo<object>".
std::string FlowType(std::string_view name, const LGType& argument) {
    return FlowType(name) + "<" + (argument ? LGTypes::FullName(*argument) : "object") + ">";
}

Json Point(LGenPoint point) { return Json{{"x", point.x}, {"y", point.y}}; }
// The id is written as text because a node's "$id" is text too; the two must keep the same form
// for a reference to find its node.
Json Ref(int32_t id) { return Json{{"$ref", std::to_string(id)}}; }

// NodeJson asks only for the six comparison kinds, so the default stands for LessEqualThan. A new
// comparison kind needs its own case, or it would be written as "FloatLessEqual".
std::string_view SimplexName(LGNType kind) {
    switch (kind) {
        case LGNType::Equal: return "AnyEqual";
        case LGNType::NotEqual: return "AnyNotEqual";
        case LGNType::GreaterThan: return "FloatGreaterThan";
        case LGNType::GreaterEqualThan: return "FloatGreaterEqual";
        case LGNType::LessThan: return "FloatLessThan";
        default: return "FloatLessEqual";
    }
}

// Declared ahead because the writers call each other: Write passes objects and arrays to
// WriteObject and WriteList, which come back here for every nested value.
void Write(const Json& value, int depth, std::string& out);

void NewLine(int depth, std::string& out) {
    out += kLineEnd;
    for (int i = 0; i < depth; ++i)
        out += kIndent;
}

/// In plain decimal, as the editor reads numbers: the shortest digits that read back as the same double,
/// a whole value without a fraction, and never an exponent.
void WriteNumber(double value, std::string& out) {
    // JSON has no form for infinity or NaN, so these become null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Negative zero compares equal to 0 and is therefore written without its sign.
    if (value == 0) {
        out += "0";
        return;
    }
    // The shortest digits come in exponent form ("-1.5e-07"); the point is moved into place by hand, since a
    // fixed form may pick other digits of the same length for a large value.
    std::array<char, 32> scientific{};
    // The shortest exponent form of a double takes at most 24 characters, so it fits into the 32
    // and the error code of the result is not looked at.
    const auto end = std::to_chars(scientific.data(), scientific.data() + scientific.size(), value,
                                   std::chars_format::scientific)
                         .ptr;
    const std::string_view text(scientific.data(), end);
    const size_t e = text.find('e');
    std::string digits;
    // Keeps the digits alone, without sign and point: "-1.5e-07" leaves "15". The sign is put back
    // from the value itself further down.
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    int exponent = 0;
    // std::from_chars reads a minus sign but refuses a plus, so "e+03" is read from behind the
    // plus and "e-07" from the minus.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    const int point = exponent + 1;  // digits before the point
    if (value < 0)
        out += '-';
    // The three cases by example: 1.5e-07 has the digits "15" and point -6, giving "0.00000015";
    // 1200 has "12" and point 4, giving "1200"; 12.5 has "125" and point 2, giving "12.5".
    if (point <= 0)
        out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    else if (static_cast<size_t>(point) >= digits.size())
        out += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    else
        out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
}

// Asks of `items` only begin and end, so it serves JSON arrays, the member view of an object and
// plain vectors alike. Each item starts on its own line one level deeper, and `writeItem` writes
// just the item, without comma or line break.
template <class Items, class WriteItem>
void WriteList(char open, char close, const Items& items, int depth, std::string& out, WriteItem writeItem,
               std::string_view closeIndent = {}) {
    out += open;
    // An empty list closes on the same line, as "[]" or "{}", and `closeIndent` plays no part.
    if (items.begin() == items.end()) {
        out += close;
        return;
    }
    bool first = true;
    for (const auto& item : items) {
        out += first ? "" : ",";
        first = false;
        NewLine(depth + 1, out);
        writeItem(item);
    }
    // A given `closeIndent` replaces the indentation by depth in front of the closing bracket; it
    // changes nothing about the items.
    if (closeIndent.empty()) {
        NewLine(depth, out);
    } else {
        out += kLineEnd;
        out += closeIndent;
    }
    out += close;
}

void WriteObject(const Json& object, int depth, std::string& out, std::string_view closeIndent = {}) {
    WriteList(
        '{', '}', object.items(), depth, out,
        [&](const auto& member) {
            out += Json(member.key()).dump();
            out += ": ";
            Write(member.value(), depth + 1, out);
        },
        closeIndent);
}

void Write(const Json& value, int depth, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: WriteObject(value, depth, out); return;
        case Json::value_t::array:
            WriteList('[', ']', value, depth, out, [&](const Json& item) { Write(item, depth + 1, out); });
            return;
        case Json::value_t::number_float: WriteNumber(value.get<double>(), out); return;
        // Texts are escaped, so that one holding a quote or a line break leaves the document whole.
        default: out += value.dump(-1, ' ', false, Json::error_handler_t::replace); return;
    }
}

// A constant without a value becomes an empty object, which differs from one holding null. Only
// booleans and doubles keep their JSON type; the remaining kinds are written as quoted text, so
// the whole zero of an integer variable appears as "0".
Json ConstantValue(const LGNodeValue& value) {
    switch (value.kind) {
        case LGNodeValue::Kind::None: return Json::object();
        // Written as the document's own null, bare: the text "null" in quotes would be a string, and nothing
        // after the colon would leave the document unreadable.
        case LGNodeValue::Kind::Null: return Json{{"_value", nullptr}};
        case LGNodeValue::Kind::Bool: return Json{{"_value", value.boolean}};
        case LGNodeValue::Kind::Double: return Json{{"_value", value.number}};
        default: return Json{{"_value", value.ToString()}};
    }
}

}  // namespace

// Members appear in the order in which they are set here, as ordered_json keeps it: those of the
// kind first, then position, type and id. The casts rely on NodeType matching the class of the
// node. Positions are read as they stand, so the layouts must have run before.
Json LGenGraph::NodeJson(const LGNode& node) const {
    Json json = Json::object();
    const Json none = Json::object();
    const LGType ownType = LGTypes::Of(node.CSType);
    std::string type;
    switch (node.NodeType) {
        case LGNType::TagInit:
            json["updateInterval"] = none;
            type = FlowType("TagEntry");
            break;
        case LGNType::Constant:
            json["value"] = ConstantValue(node.NodeValue);
            type = FlowType("GetVariable", ownType);
            break;
        case LGNType::Function:
            json["_inputPortValues"] = none;
            type = std::string(LGraphNames::kBuiltinNodeNamespace) +
                   static_cast<const LGN_Function&>(node).funcName + "_Node";
            break;
        case LGNType::Pointer: {
            const LGenPoint at = node.pos();
            json["targetVariable"] =
                Json{{"_name", node.NodeValue.ToString()},
                     {"_targetVariableID", static_cast<const LGN_Pointer&>(node).targetVariableID}};
            // Port positions are absolute, worked out from the node's corner: a setter at (100,
            // 200) has its flow port at (105, 236) and its value port at (105, 254).
            json["flowIn"] = Json{{"pos", Point({at.x + kPortInset, at.y + kFlowInOffsetY})},
                                  {"posOffsetY", kFlowInOffsetY}};
            json["v"] = Json{{"pos", Point({at.x + kPortInset, at.y + kValueOffsetY})},
                             {"posOffsetY", kValueOffsetY},
                             {"connections", node.Connections}};
            json["_inputPortValues"] = none;
            type = FlowType("SetVariable", ownType);
            break;
        }
        case LGNType::Getter: {
            const std::string name = node.NodeValue.ToString();
            // The getter takes over the identifier of the first registered setter of its name,
            // which ties both to one variable. Without a setter it gets a new random identifier,
            // so that part of the text differs from one export to the next.
            const auto* setter = static_cast<const LGN_Pointer*>(FindPointerNode(name));
            json["value"] =
                Json{{"_name", name},
                     {"_targetVariableID", setter ? setter->targetVariableID : NewGraphIdentifier()}};
            type = FlowType("GetVariable", ownType);
            break;
        }
        case LGNType::Equal:
        case LGNType::NotEqual:
        case LGNType::GreaterThan:
        case LGNType::GreaterEqualThan:
        case LGNType::LessThan:
        case LGNType::LessEqualThan:
            json["_simplexNode"] = Json{{"paraNum", kSimplexParaNum}};
            json["_inputPortValues"] = none;
            // The comparison is named as a type argument of the wrapper: an Equal node gives
            // "Zorlo.Flow.SimplexNodeWrapper<Zorlo.Flow.AnyEqual>".
            type = FlowType("SimplexNodeWrapper") + "<" + FlowType(SimplexName(node.NodeType)) + ">";
            break;
        case LGNType::And:
            json["_portCount"] = static_cast<const LGN_And&>(node).portCount;
            json["_inputPortValues"] = none;
            type = FlowType("AndMerge");
            break;
        case LGNType::Or:
            json["_portCount"] = static_cast<const LGN_Or&>(node).portCount;
            json["_inputPortValues"] = none;
            type = FlowType("OrMerge");
            break;
        case LGNType::If:
            json["_inputPortValues"] = none;
            type = FlowType("SwitchBool");
            break;
        case LGNType::Foreach: {
            const auto& loop = static_cast<const LGN_Foreach&>(node);
            // Falls back on the registered type of the loop's item variable, which is known
            // because the class generator ran over the tags first.
            const LGType item = loop.entityType ? loop.entityType : LGTypes::Of(GetVarType(loop.forItemName));
            json["_inputPortValues"] = none;
            type = FlowType("ForEach", item);
            break;
        }
        case LGNType::Collection:
            json["_portCount"] = static_cast<const LGN_Collection&>(node).portCount;
            json["_inputPortValues"] = none;
            // The element type written is IXData for every collection; the node's own `entityType`
            // is not consulted.
            type = FlowType("CreateCollection", LGTypes::Of(LCSType::IXData));
            break;
        case LGNType::Cast:
            json["_inputPortValues"] = none;
            type = FlowType("CastTo", static_cast<const LGN_Cast&>(node).entityType);
            break;
        // CreateNode answers null for this kind and Keep throws on that, so a node made through
        // NewNode does not get here with it.
        case LGNType::Undefined: break;
    }
    json["_position"] = Point(node.pos());
    json["$type"] = type;
    json["$id"] = std::to_string(node.NodeId);
    return json;
}

Json LGenGraph::LinkJson(const LGenLink& link) {
    std::string type = FlowType("BinderConnection");
    // The link's own data type comes first. A value link without one takes the type of the port it
    // enters, and a flow link, or a port that takes no value, leaves the plain name without an
    // argument.
    if (link.DataType)
        type = FlowType("BinderConnection", link.DataType);
    else if (!link.IsFlow())
        if (const LGType into = link.TargetNode->GetInputValuePortType(link.TargetPort))
            type = FlowType("BinderConnection", into);
    return Json{{"_sourcePortName", link.SrcPort},
                {"_targetPortName", link.TargetPort},
                {"_sourceNode", Ref(link.SrcNode->NodeId)},
                {"_targetNode", Ref(link.TargetNode->NodeId)},
                {"$type", type}};
}

std::string LGenGraph::WriteDocument(const std::vector<LGTagCanvas*>& canvases,
                                     const LGLinkList& links) const {
    std::vector<const LGNode*> nodes;
    for (const auto& [id, node] : m_dicNodes)
        nodes.push_back(node);
    // Sorting by id makes the node list independent of the order in which the links registered the
    // nodes.
    std::ranges::stable_sort(nodes, {}, &LGNode::NodeId);

    Json document = Json::object();
    document["version"] = kVersion;
    document["type"] = FlowType("FlowScript");
    document["translation"] = Point(kTranslation);
    document["nodes"] = Json::array();
    for (const LGNode* node : nodes)
        document["nodes"].push_back(NodeJson(*node));
    document["connections"] = Json::array();
    for (const LGenLink* link : links)
        document["connections"].push_back(LinkJson(*link));

    // The canvas groups are written by hand, for the way their node lists close.
    std::string out(kLineEnd);
    out += "{";
    // Each of these members can end in a comma, since "canvasGroups" and "localBlackboard" follow
    // in any case.
    for (const auto& member : document.items()) {
        NewLine(1, out);
        out += Json(member.key()).dump() + ": ";
        Write(member.value(), 1, out);
        out += ",";
    }
    NewLine(1, out);
    out += "\"canvasGroups\": ";
    WriteList('[', ']', canvases, 1, out, [&](const LGTagCanvas* canvas) {
        // A canvas that no layout gave a rectangle is written with a default one, so the "rect"
        // member is there for each group.
        const LGenRect rect = canvas->rect.value_or(LGenRect{});
        // Sorted as a copy, which leaves the canvas's own list in the order of arrival.
        LGNodeList members = canvas->nodes;
        std::ranges::stable_sort(members, {}, &LGNode::NodeId);
        out += "{";
        NewLine(3, out);
        out +=
            "\"name\": " + Json(canvas->tagName).dump(-1, ' ', false, Json::error_handler_t::replace) + ",";
        NewLine(3, out);
        out += "\"rect\": ";
        Write(
            Json{
                {"xMin", rect.left()}, {"yMin", rect.top()}, {"xMax", rect.right()}, {"yMax", rect.bottom()}},
            3, out);
        out += ",";
        NewLine(3, out);
        out += "\"nodes\": ";
        // The canvases are listed at depth 1, so a group's braces stand at depth 2, its members at
        // 3 and these references at 4; a change to one depth has to carry through to the others.
        WriteList(
            '[', ']', members, 3, out, [&](const LGNode* node) { Write(Ref(node->NodeId), 4, out); },
            kCanvasNodesClose);
        NewLine(2, out);
        out += "}";
    });
    out += ",";
    NewLine(1, out);
    out += "\"localBlackboard\": ";
    Write(Json{{"_name", "Local Blackboard"}, {"_variables", Json::object()}}, 1, out);
    NewLine(0, out);
    out += "}";
    out += kLineEnd;
    return out;
}

}  // namespace Zorlo
