/// An operand: a constant, the name of a variable, or a statement whose result is its value.
#pragma once

#include <variant>

#include "script/tree/StmtBase.h"
#include "script/values/LRObj.h"

namespace Zorlo {

/// The codes are those of the script file. A POINTER is the name of a variable.
ZORLO_ENUM(LMidType, UNDEFINED = 0, BOOL = 1, NUMBER = 2, STRING = 3, KV = 4, TUPLE = 5, FUNCTION = 6,
           POINTER = 7, VOID = 8);

class LMidVal {
public:
    using Held = std::variant<std::monostate, bool, double, std::string, StmtPtr>;

    static constexpr const LRObj& kNull = LRObj::kNull;
    static constexpr const LRObj& kTrue = LRObj::kTrue;
    static constexpr const LRObj& kFalse = LRObj::kFalse;

    LMidVal() = default;
    /// Throws std::invalid_argument when the value is not what the kind needs. UNDEFINED takes any, but can
    /// be written only with a text or with none.
    explicit LMidVal(LMidType midType, Held midObj = {});

    LMidType midType() const { return m_midType; }
    const Held& midObj() const { return m_midObj; }
    /// Null unless it holds one.
    const StmtBase* statement() const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(m_midObj); }
    void Destroy() { *this = LMidVal(); }

    std::string ToString() const;

    /// Leaves FINISH in `rc`, or whatever its statement ended in. A variable that is not set is logged, and
    /// gives an undefined value and ERR; a statement that fails or wants to wait is logged, and gives the
    /// script's null.
    LRObj CalcuValue(LScript& script, LScriptObject* handleObj, LScriptLco& lco, LScriptExecResult& rc) const;

    // As those of StmtBase.
    void Serialize(ByteArray& out) const;
    void Deserialize(RecordReader in);
    int32_t Link(VariableNames& names);

private:
    /// Where an evaluation finds the value.
    enum class Source : uint8_t { Constant, Variable, Self, Statement };

    void Resolve();
    void ResolveName(std::string_view name);
    [[gnu::cold]] LRObj ReportUnset(const LScript& script, LScriptExecResult& rc) const;
    LRObj ResultOfStatement(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                            LScriptExecResult& rc) const;

    Source m_source = Source::Constant;
    VariableSlot m_slot = VariableSlot::Unlinked;
    /// Made once, because conditions compare texts by identity: a constant equals only its own copies.
    LRObj m_constant = kNull;
    LMidType m_midType = LMidType::UNDEFINED;
    Held m_midObj;
};

}  // namespace Zorlo
