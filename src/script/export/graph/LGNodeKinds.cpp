/*
 * Builds the nodes of a flow graph by kind and tells which run-time type each port carries. A
 * factory picks the class, then fills in the fields that the kinds share; the port queries read
 * those fields, so they give useful answers once the factory has returned. A built-in's node
 * differs: it looks up its worker while it is constructed and takes its port types from that
 * worker. An empty type means that the port carries no value or that its type is unknown.
 */
#include "script/export/graph/LGNodeKinds.h"

#include <fmt/format.h>

#include <random>

#include "script/builtins/BuiltinTable.h"
#include "script/export/graph/LGraphNames.h"

namespace Zorlo {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter too: std::tolower is undefined for a negative char.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <class Node>
std::unique_ptr<LGNode> Make() {
    return std::make_unique<Node>();
}

}  // namespace

// Formats 128 random bits as 8-4-4-4-12 hex digits: a high half of 0x0123456789abcdef and a low
// half of 0x0011223344556677 give 01234567-89ab-cdef-0011-223344556677.
std::string NewGraphIdentifier() {
    // The editor only needs the identifiers to differ; nothing reads them back in this program.
    static std::mt19937_64 generator{std::random_device{}()};
    const uint64_t high = generator();
    const uint64_t low = generator();
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFF);
}

LGType LGN_TagInit::GetInputValuePortType(const std::string& /*port*/) const { return std::nullopt; }
LGType LGN_TagInit::GetOutputValuePortType(const std::string& /*port*/) const { return std::nullopt; }

// Input and output share CSType, which is still Void until the factory sets it.
LGType LGNTypedValue::GetInputValuePortType(const std::string& /*port*/) const { return LGTypes::Of(CSType); }
LGType LGNTypedValue::GetOutputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(CSType);
}

// Two pointers to the same name start with different identifiers, since each construction draws a
// new one.
LGN_Pointer::LGN_Pointer() : LGNTypedValue(LGNType::Pointer), targetVariableID(NewGraphIdentifier()) {}

// The lookup reads funcName because name has already been moved from. Members are initialized in
// declaration order, so funcName must stay declared before worker.
LGN_Function::LGN_Function(std::string name)
    : LGNode(LGNType::Function), funcName(std::move(name)), worker(LGenUtils::GetFuncRealMethod(funcName)) {}

LGType LGN_Function::GetInputValuePortType(const std::string& port) const {
    // Tested before the worker, so even a built-in that was not found has a typed owner port. This
    // name must match exactly, while parameter names ignore case.
    if (port == LGraphNames::kPortOwner)
        return LGTypes::Of(LCSType::LScriptObject);
    if (!worker)
        return std::nullopt;
    for (const LGenParam& param : worker->parameters) {
        if (EqualIgnoringCase(param.name, port))
            return param.type;
    }
    return std::nullopt;
}

// The result type is in the worker's row, so a worker without a row gives no type although its
// parameters still do.
LGType LGN_Function::GetOutputValuePortType(const std::string& /*port*/) const {
    if (!worker || !worker->row)
        return std::nullopt;
    return LGTypes::Of(worker->row->result);
}

// The port's name is ignored here and in the ordering and logic nodes: both operands get the same
// type.
LGType LGNEquality::GetInputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(LCSType::Object);
}
LGType LGNEquality::GetOutputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(LCSType::Bool);
}

LGType LGNOrdering::GetInputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(LCSType::Float);
}
LGType LGNOrdering::GetOutputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(LCSType::Bool);
}

LGType LGNLogic::GetInputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(LCSType::Bool);
}
LGType LGNLogic::GetOutputValuePortType(const std::string& /*port*/) const {
    return LGTypes::Of(LCSType::Bool);
}

LGType LGN_Foreach::GetInputValuePortType(const std::string& port) const {
    if (port == LGenUtils::PortArr)
        return LGTypes::Of(LCSType::Table);
    return std::nullopt;
}

// The item type comes from entityType, which the factory does not fill in.
LGType LGN_Foreach::GetOutputValuePortType(const std::string& port) const {
    if (port == LGenUtils::PortCurrent)
        return entityType;
    return std::nullopt;
}

LGType LGN_Collection::GetInputValuePortType(const std::string& /*port*/) const { return entityType; }

// Each input takes one item and the output is the list of them. The check keeps an empty
// entityType from being dereferenced.
LGType LGN_Collection::GetOutputValuePortType(const std::string& /*port*/) const {
    if (!entityType)
        return std::nullopt;
    return LGTypes::ListOf(*entityType);
}

LGType LGN_Cast::GetInputValuePortType(const std::string& /*port*/) const { return entityType; }
LGType LGN_Cast::GetOutputValuePortType(const std::string& /*port*/) const { return entityType; }

// Answers null for Undefined and for a value outside the enum, so callers must check the result.
std::unique_ptr<LGNode> LGFactory::CreateNode(LGNType kind, bool isFlowNode, LCSType csType,
                                              const std::string& tagName, const StmtFor* loop,
                                              LGNodeValue value) {
    std::unique_ptr<LGNode> node;
    switch (kind) {
        case LGNType::TagInit: node = Make<LGN_TagInit>(); break;
        case LGNType::Constant: node = Make<LGN_Constant>(); break;
        // The name is needed at construction, for the worker lookup. ToString leaves value intact,
        // so it can still be moved into NodeValue below.
        case LGNType::Function: node = std::make_unique<LGN_Function>(value.ToString()); break;
        case LGNType::Pointer: node = Make<LGN_Pointer>(); break;
        case LGNType::Getter: node = Make<LGN_Getter>(); break;
        case LGNType::Equal: node = Make<LGN_Equal>(); break;
        case LGNType::NotEqual: node = Make<LGN_NotEqual>(); break;
        case LGNType::GreaterThan: node = Make<LGN_GreaterThan>(); break;
        case LGNType::GreaterEqualThan: node = Make<LGN_GreaterEqualThan>(); break;
        case LGNType::LessThan: node = Make<LGN_LessThan>(); break;
        case LGNType::LessEqualThan: node = Make<LGN_LessEqualThan>(); break;
        case LGNType::And: node = Make<LGN_And>(); break;
        case LGNType::Or: node = Make<LGN_Or>(); break;
        case LGNType::If: node = Make<LGN_If>(); break;
        case LGNType::Foreach: node = Make<LGN_Foreach>(); break;
        case LGNType::Collection: node = Make<LGN_Collection>(); break;
        case LGNType::Cast: node = Make<LGN_Cast>(); break;
        case LGNType::Undefined: return nullptr;
    }
    if (!node)
        return nullptr;
    node->IsFlowNode = isFlowNode;
    node->CSType = csType;
    node->tagName = tagName;
    node->stmtLoop = loop;
    // Other kinds drop the value they were given and keep None, so an If node's text ends in
    // ":null".
    if (kind == LGNType::Constant || kind == LGNType::Function || kind == LGNType::Pointer ||
        kind == LGNType::Getter)
        node->NodeValue = std::move(value);
    return node;
}

}  // namespace Zorlo
