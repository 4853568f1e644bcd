/// A node of a flow-graph document: the entry of a tag, a step of its flow, or a value wired into a port.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Enum.h"
#include "script/LCSType.h"
#include "script/export/graph/LGType.h"
#include "script/export/graph/LGenRect.h"

namespace Zorlo {

class LGenGraph;
class StmtFor;

ZORLO_ENUM(LGNType, Undefined = 0, TagInit = 1, Constant = 2, Function = 3, Pointer = 4, Getter = 5,
           Equal = 6, NotEqual = 7, GreaterThan = 8, GreaterEqualThan = 9, LessThan = 10, LessEqualThan = 11,
           And = 12, Or = 13, If = 14, Foreach = 15, Collection = 16, Cast = 17);

/// What a constant holds, a variable's name or a built-in's name: nothing, a boolean, a number or a text.
struct LGNodeValue {
    /// Null is a value, unlike None: the default of a script value.
    enum class Kind { None, Null, Bool, Double, Int, Text };

    Kind kind = Kind::None;
    bool boolean = false;
    double number = 0;
    std::string text;

    static LGNodeValue Null() { return {Kind::Null, false, 0, {}}; }
    static LGNodeValue Of(bool value) { return {Kind::Bool, value, 0, {}}; }
    static LGNodeValue Of(double value) { return {Kind::Double, false, value, {}}; }
    /// A whole number that is written as a text, as the default of a variable of a whole type is.
    static LGNodeValue OfInt(int64_t value) { return {Kind::Int, false, static_cast<double>(value), {}}; }
    static LGNodeValue Of(std::string value) { return {Kind::Text, false, 0, std::move(value)}; }

    bool HasValue() const { return kind != Kind::None; }
    /// "null" for none and for null, "true" and "false" for booleans, numbers in their shortest decimal form.
    std::string ToString() const;
};

class LGNode {
public:
    /// Where a node that no layout placed is written.
    static constexpr LGenPoint kDefaultPos{5467, 5256};

    LGNode(const LGNode&) = delete;
    LGNode& operator=(const LGNode&) = delete;
    virtual ~LGNode() = default;

    /// The kind's name, ":", and the value's text.
    virtual std::string ToString() const;
    /// The run-time type that a value link into `port` must carry; none when the port takes no value.
    virtual LGType GetInputValuePortType(const std::string& port) const = 0;
    /// The run-time type that `port` gives; none when it gives no value.
    virtual LGType GetOutputValuePortType(const std::string& port) const = 0;

    LGenPoint pos() const { return Rect ? Rect->min() : kDefaultPos; }
    /// The loop is not compared.
    bool IsSameWith(LGNType kind, const std::string& name, const StmtFor* loop) const;

    /// Taken from a counter of the whole process, so that the documents of one run share no id.
    const int32_t NodeId;
    const LGNType NodeType;
    LCSType CSType = LCSType::Void;
    std::optional<LGenRect> Rect;
    int32_t Connections = 0;
    bool IsFlowNode = false;
    LGNodeValue NodeValue;
    std::string tagName;
    const StmtFor* stmtLoop = nullptr;

protected:
    explicit LGNode(LGNType kind);

private:
    static int32_t s_autoNodeId;
};

}  // namespace Zorlo
