/*
 * Makes operands, settles once where an evaluation finds the value, and moves operands to and from
 * the script file. The constructor checks the value against its kind, then Resolve picks the
 * source. Link gives a named variable its slot later, and until then the slot is Unlinked.
 * Deserialize builds a new operand through the same constructor, so it needs linking afterwards.
 */
#include "script/tree/LMidVal.h"

#include "framework/core/buffers/ByteArray.h"
#include "script/LScriptKeywords.h"
#include "script/LScriptVarDef.h"

namespace Zorlo {

namespace {

/// The kind of statement that such an operand executes, if any.
std::optional<ScriptStmtType> StmtTypeOf(LMidType midType) {
    switch (midType) {
        case LMidType::KV: return ScriptStmtType::SCRIPT_TYPE_KV;
        case LMidType::TUPLE: return ScriptStmtType::SCRIPT_TYPE_TUPLE;
        case LMidType::FUNCTION: return ScriptStmtType::SCRIPT_TYPE_FUCNTION;
        default: return std::nullopt;
    }
}

// A kind that executes a statement needs a non-null one of exactly the matching type: FUNCTION
// refuses a StmtKV. VOID ends in the last default and must hold nothing.
bool Suits(const LMidVal::Held& held, LMidType midType) {
    if (const std::optional<ScriptStmtType> stmtType = StmtTypeOf(midType)) {
        const StmtPtr* stmt = std::get_if<StmtPtr>(&held);
        return stmt && *stmt && (*stmt)->m_stmtType == stmtType;
    }
    switch (midType) {
        case LMidType::UNDEFINED: return true;
        case LMidType::BOOL: return std::holds_alternative<bool>(held);
        case LMidType::NUMBER: return std::holds_alternative<double>(held);
        case LMidType::STRING:
        case LMidType::POINTER: return std::holds_alternative<std::string>(held);
        default: return std::holds_alternative<std::monostate>(held);
    }
}

// Serialize must write what this reads for each kind. UNDEFINED has a text behind its code even
// when it was written from nothing, so it comes back holding a string. VOID and unknown codes are
// taken to have nothing behind them.
LMidVal::Held ReadHeld(RecordReader in, LMidType midType) {
    if (const std::optional<ScriptStmtType> stmtType = StmtTypeOf(midType)) {
        // Never null, as StmtTypeOf answers only kinds that Create knows. The kind's code is not
        // repeated here as it is for a child in a list: the operand's own code has chosen the
        // class.
        StmtPtr stmt = StmtBase::Create(*stmtType);
        stmt->Deserialize(in);
        return stmt;
    }
    switch (midType) {
        case LMidType::BOOL: return in.Bool();
        case LMidType::NUMBER: return in.Double();
        case LMidType::UNDEFINED:
        case LMidType::STRING:
        case LMidType::POINTER: return in.String();
        default: return {};
    }
}

}  // namespace

LMidVal::LMidVal(LMidType midType, Held midObj) : m_midType(midType), m_midObj(std::move(midObj)) {
    // The member is tested, since the parameter has been moved from. Both members are set by now,
    // so ToString can describe the refused value.
    if (!Suits(m_midObj, midType))
        throw std::invalid_argument("An operand of kind " + EnumName(midType) + " cannot hold " + ToString());
    Resolve();
}

// Sets only what differs from the defaults, a Constant source and the script's null, so an operand
// that holds nothing passes through unchanged. An UNDEFINED that holds a number ends up as an
// object with the number's text.
void LMidVal::Resolve() {
    if (StmtTypeOf(m_midType))
        m_source = Source::Statement;
    else if (m_midType == LMidType::POINTER)
        ResolveName(std::get<std::string>(m_midObj));
    else if (m_midType == LMidType::BOOL)
        m_constant = std::get<bool>(m_midObj);
    else if (m_midType == LMidType::NUMBER)
        m_constant = std::get<double>(m_midObj);
    else if (!IsNull())
        m_constant = {m_midType == LMidType::STRING ? XDataType::XDString : XDataType::XDObject,
                      Box(ToString())};
}

// The keywords for true, false and null become constants although their kind is POINTER, so Link
// gives them no slot and no variable of such a name can be read. For null there is nothing to set,
// as the defaults already stand for it.
void LMidVal::ResolveName(std::string_view name) {
    if (name == LScriptCompareKeyword::kTrue)
        m_constant = kTrue;
    else if (name == LScriptCompareKeyword::kFalse)
        m_constant = kFalse;
    else if (name != LScriptCompareKeyword::kNull)
        m_source = name == LScriptVarDef::SELF ? Source::Self : Source::Variable;
}

// Constants and names add no depth; a statement answers its own, which the statement around it
// then counts.
int32_t LMidVal::Link(VariableNames& names) {
    if (m_source == Source::Variable || m_source == Source::Self)
        m_slot = names.Add(std::get<std::string>(m_midObj));
    return m_source == Source::Statement ? std::get<StmtPtr>(m_midObj)->Link(names) : 0;
}

// Goes by what is held, not by the kind, because an UNDEFINED may hold a statement too, even a
// null one.
const StmtBase* LMidVal::statement() const {
    const StmtPtr* stmt = std::get_if<StmtPtr>(&m_midObj);
    return stmt ? stmt->get() : nullptr;
}

std::string LMidVal::ToString() const {
    if (const bool* flag = std::get_if<bool>(&m_midObj))
        return BoolText(*flag);
    if (const double* number = std::get_if<double>(&m_midObj))
        return NumberText::General(*number);
    if (const std::string* text = std::get_if<std::string>(&m_midObj))
        return *text;
    return statement() ? statement()->ToString() : "[LMidVal] null";
}

void LMidVal::Serialize(ByteArray& out) const {
    out.Write(static_cast<int32_t>(m_midType));
    // Tested first, as it covers STRING, POINTER and an UNDEFINED with a text. An UNDEFINED that
    // holds true matches none of the writing branches and throws, while a VOID leaves only its
    // code.
    if (const std::string* text = std::get_if<std::string>(&m_midObj))
        out.Write(*text);
    else if (m_midType == LMidType::BOOL)
        out.Write(std::get<bool>(m_midObj));
    else if (m_midType == LMidType::NUMBER)
        out.Write(std::get<double>(m_midObj));
    else if (m_source == Source::Statement)
        statement()->Serialize(out);
    else if (!IsNull())
        throw ScriptFileError("this cannot be an operand: " + ToString());
    else if (m_midType == LMidType::UNDEFINED)
        out.Write("");
}

void LMidVal::Deserialize(RecordReader in) {
    // ReadHeld gives each kind a value that Suits accepts, so the constructor does not throw here
    // for a mismatch.
    const auto midType = in.Code<LMidType>();
    *this = LMidVal(midType, ReadHeld(in, midType));
}

}  // namespace Zorlo
