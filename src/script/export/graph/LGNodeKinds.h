/// The kinds of flow-graph node, one class each, with the types of their value ports.
#pragma once

#include <memory>

#include "script/export/LGenUtils.h"
#include "script/export/graph/LGNode.h"

namespace Zorlo {

class LGN_TagInit final : public LGNode {
public:
    LGN_TagInit() : LGNode(LGNType::TagInit) {}

    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;
};

/// A node whose ports, in and out, carry the real type of its own type: constants and variables.
class LGNTypedValue : public LGNode {
public:
    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;

protected:
    using LGNode::LGNode;
};

class LGN_Constant final : public LGNTypedValue {
public:
    LGN_Constant() : LGNTypedValue(LGNType::Constant) {}

    bool IsSingleValue = true;
};

/// A variable's setter.
class LGN_Pointer final : public LGNTypedValue {
public:
    LGN_Pointer();

    /// A random identifier of the variable, in 8-4-4-4-12 hexadecimal text.
    const std::string targetVariableID;
};

/// A read of a variable.
class LGN_Getter final : public LGNTypedValue {
public:
    LGN_Getter() : LGNTypedValue(LGNType::Getter) {}
};

/// A call of a built-in, whose ports are the parameters of its worker.
class LGN_Function final : public LGNode {
public:
    /// Looks the worker up; a name without one leaves `worker` empty.
    explicit LGN_Function(std::string name);

    /// "Owner" takes the object the call acts on; any other port the worker parameter of that name, in any
    /// case.
    LGType GetInputValuePortType(const std::string& port) const override;
    /// What the worker leaves as the call's result: the built-in's registered result type. The node class
    /// that the exporter writes for the built-in gives the same type on its "Value" port.
    LGType GetOutputValuePortType(const std::string& port) const override;

    const std::string funcName;
    const std::optional<LGenMethod> worker;
};

/// Compares two values of any kind.
class LGNEquality : public LGNode {
public:
    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;

protected:
    using LGNode::LGNode;
};

class LGN_Equal final : public LGNEquality {
public:
    LGN_Equal() : LGNEquality(LGNType::Equal) {}
};

class LGN_NotEqual final : public LGNEquality {
public:
    LGN_NotEqual() : LGNEquality(LGNType::NotEqual) {}
};

/// Compares two numbers in single precision.
class LGNOrdering : public LGNode {
public:
    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;

protected:
    using LGNode::LGNode;
};

class LGN_GreaterThan final : public LGNOrdering {
public:
    LGN_GreaterThan() : LGNOrdering(LGNType::GreaterThan) {}
};

class LGN_GreaterEqualThan final : public LGNOrdering {
public:
    LGN_GreaterEqualThan() : LGNOrdering(LGNType::GreaterEqualThan) {}
};

class LGN_LessThan final : public LGNOrdering {
public:
    LGN_LessThan() : LGNOrdering(LGNType::LessThan) {}
};

class LGN_LessEqualThan final : public LGNOrdering {
public:
    LGN_LessEqualThan() : LGNOrdering(LGNType::LessEqualThan) {}
};

/// Booleans in and out: the merges and the branch.
class LGNLogic : public LGNode {
public:
    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;

protected:
    using LGNode::LGNode;
};

class LGN_And final : public LGNLogic {
public:
    LGN_And() : LGNLogic(LGNType::And) {}

    int32_t portCount = 2;
};

class LGN_Or final : public LGNLogic {
public:
    LGN_Or() : LGNLogic(LGNType::Or) {}

    int32_t portCount = 2;
};

class LGN_If final : public LGNLogic {
public:
    LGN_If() : LGNLogic(LGNType::If) {}
};

class LGN_Foreach final : public LGNode {
public:
    LGN_Foreach() : LGNode(LGNType::Foreach) {}

    /// "Arr" takes the table; no other port takes a value.
    LGType GetInputValuePortType(const std::string& port) const override;
    /// "Current" gives the item; no other port gives a value.
    LGType GetOutputValuePortType(const std::string& port) const override;

    LGType entityType;
    std::string forItemName;
    std::string forListName;
};

/// Gathers its inputs into a list.
class LGN_Collection final : public LGNode {
public:
    LGN_Collection() : LGNode(LGNType::Collection) {}

    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;

    int32_t portCount = 4;
    LGType entityType;
};

/// Converts the value on its way into a port that wants another type.
class LGN_Cast final : public LGNode {
public:
    LGN_Cast() : LGNode(LGNType::Cast) {}

    LGType GetInputValuePortType(const std::string& port) const override;
    LGType GetOutputValuePortType(const std::string& port) const override;

    LGType entityType;
};

namespace LGFactory {
/// A node of that kind; the value is kept only by constants, calls and variables. Null for Undefined and
/// unknown codes.
std::unique_ptr<LGNode> CreateNode(LGNType kind, bool isFlowNode, LCSType csType, const std::string& tagName,
                                   const StmtFor* loop, LGNodeValue value = {});
}  // namespace LGFactory

/// A new random identifier in 8-4-4-4-12 hexadecimal text.
std::string NewGraphIdentifier();

}  // namespace Zorlo
