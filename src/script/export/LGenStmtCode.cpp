// What each kind of statement writes into a generated class. The tree knows nothing of the exporter, so the
// kinds are told apart here.
#include <fmt/format.h>

#include "engine/base/Errors.h"
#include "script/LScriptVarDef.h"
#include "script/export/LGenClass.h"
#include "script/export/LGenUtils.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"
#include "script/tree/StmtFunction.h"
#include "script/tree/StmtKV.h"
#include "script/tree/StmtTag.h"
#include "script/tree/StmtVardef.h"

namespace Zorlo {

namespace {

using enum ScriptStmtType;

/// Fields, parameters and methods carry a prefix, so that no script name can hide a member of the base
/// class or be a C++ keyword.
std::string FieldName(std::string_view varKey) { return "v_" + std::string(varKey); }

/// A name that becomes part of a C++ name has to be one, or it would write source of its own.
const std::string& Identifier(std::string_view what, const std::string& name) {
    // The argument comes back by reference, so it must outlive the use of the result. VariableCode
    // passes a temporary and copies it within the same expression.
    if (!IsIdentifier(name))
        throw std::invalid_argument(fmt::format("The {} \"{}\" cannot be a name in C++", what, name));
    return name;
}

// A type name without a row also arrives here as Void, so a parameter of an unknown type is
// declared as LRObj instead of stopping the export.
std::string DeclaredType(LCSType csType) {
    // A variable of no known type, or of a task's, holds any script value.
    if (csType == LCSType::Void || csType == LCSType::IEnumerator)
        return LCSTypeUtils::GetCodeTypeName(LCSType::Object);
    return LCSTypeUtils::GetCodeTypeName(csType);
}

bool GenTag(const StmtTag& stmt, LGenClass& gd, int32_t level) {
    const std::string& name = Identifier("tag", stmt.GetTagName());
    // Registering first means a second tag of this name throws before any of its text is written.
    // The markers in the result's place and at the end of the method name the tag, because its
    // result type, and whether it must be resumable, are settled only in the last pass.
    gd.AddTag(name, stmt);
    gd.Append(LGenUtils::Space(level), "$TR<", name, "> Tag_", name,
              "(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc");
    for (const StmtTag::TagParam& param : stmt.m_params) {
        Identifier("parameter", param.paramName);
        const LCSType csType = LCSTypeUtils::GetCSType(param.paramType);
        gd.AddVar(param.paramName, {param.paramName, csType, true});
        gd.Append(", ", DeclaredType(csType), " p_", param.paramName);
    }
    gd.Append(") {\n");
    // A built-in may release the script, and with it the script's hold on its owner, while it runs.
    gd.Append(LGenUtils::Space(level + 1), "const std::shared_ptr<LScriptObject> pinnedOwner = self();\n");
    // Parameters are copied into their fields before the body, because operands name a script
    // variable by its field. A parameter hp becomes v_hp = p_hp;.
    for (const StmtTag::TagParam& param : stmt.m_params)
        gd.Append(LGenUtils::Space(level + 1), FieldName(param.paramName), " = p_", param.paramName, ";\n");
    LGenUtils::GenList(stmt.m_stmtList, gd, level + 1, stmt);
    gd.Append(LGenUtils::Space(level + 1), "$TE<", name, ">\n", LGenUtils::Space(level), "}\n\n");
    return true;
}

// One item gives if ((v_a == v_b)) {, where the outer pair belongs to the if and the inner to
// GenCombine. A missing condition is written as false, so the true branch is kept in the text but
// does not run. The answer is false because a closed block needs no terminator.
bool GenCondition(const StmtCondition& stmt, LGenClass& gd, int32_t level, const StmtTag& tag) {
    gd.Append(LGenUtils::Space(level), "if (");
    if (stmt.m_condCombine)
        GenStmtCode(*stmt.m_condCombine, gd, level, tag);
    else
        gd.Append("false");
    gd.Append(") {\n");
    if (stmt.m_trueStmt)
        LGenUtils::GenList(stmt.m_trueStmt->m_stmtList, gd, level + 1, tag);
    gd.Append(LGenUtils::Space(level), "}");
    if (stmt.m_falseStmt && !stmt.m_falseStmt->m_stmtList.empty()) {
        gd.Append(" else {\n");
        LGenUtils::GenList(stmt.m_falseStmt->m_stmtList, gd, level + 1, tag);
        gd.Append(LGenUtils::Space(level), "}");
    }
    return false;
}

// The parentheses keep a nested group whole and give the NOT its full reach: a == b and c > d
// under AND with NOT become !(v_a == v_b && v_c > v_d). Items need none of their own, since
// comparisons bind tighter than &&, || and the comma.
bool GenCombine(const StmtCondCombine& stmt, LGenClass& gd, int32_t level, const StmtTag& tag) {
    if (stmt.m_outLogic == LScriptCompareDef::NOT)
        gd.Append("!");
    // With neither AND nor OR every item is evaluated and the last decides, which is C++'s comma.
    const std::string joint = stmt.m_inLogic == LScriptCompareDef::AND  ? " && "
                              : stmt.m_inLogic == LScriptCompareDef::OR ? " || "
                                                                        : ", ";
    gd.Append("(");
    for (size_t i = 0; i < stmt.m_stmtList.size(); ++i) {
        gd.Append(i ? joint : "");
        GenStmtCode(*stmt.m_stmtList[i], gd, level, tag);
    }
    gd.Append(")");
    return true;
}

// Only the six comparisons are valid between two operands; AND, OR and NOT belong to GenCombine
// and throw here.
std::string CompareKeyword(LScriptCompareDef compare) {
    switch (compare) {
        case LScriptCompareDef::EQUAL_TO: return "==";
        case LScriptCompareDef::NOT_EQUAL: return "!=";
        case LScriptCompareDef::MORE_THAN: return ">";
        case LScriptCompareDef::LESS_THAN: return "<";
        case LScriptCompareDef::BIG_EQUAL: return ">=";
        case LScriptCompareDef::LESS_EQUAL: return "<=";
        default: throw std::invalid_argument("A condition cannot compare by " + EnumName(compare));
    }
}

bool GenCondItem(const StmtCondItem& stmt, LGenClass& gd, const StmtTag& tag) {
    gd.Append(GenOperandCode(stmt.m_leftParam, tag), " ", CompareKeyword(stmt.m_compare), " ",
              GenOperandCode(stmt.m_rightParam, tag));
    return true;
}

bool GenFor(const StmtFor& stmt, LGenClass& gd, int32_t level, const StmtTag& tag) {
    Identifier("variable", stmt.forItem);
    Identifier("variable", stmt.forList);
    // Read before AddVar below, which would register the item and make the ContainsKey test true
    // for every loop.
    const LCSType registered = gd.GetVarType(stmt.forItem);
    std::string itemType = "auto";
    if (!stmt.forItemType.empty())
        itemType = DeclaredType(LCSTypeUtils::GetCSType(stmt.forItemType));
    else if (gd.variables().ContainsKey(stmt.forItem))
        itemType = DeclaredType(registered);
    gd.AddVar(
        stmt.forItem,
        {stmt.forItem, stmt.forItemType.empty() ? LCSType::Object : LCSTypeUtils::GetCSType(stmt.forItemType),
         false});
    // Without a declared or earlier type the loop variable is auto and its elements are read as
    // LRObj. With item x of type int and list ids the line is for (int32_t v_x :
    // ZGen::Items<int32_t>(v_ids)) {. The loop variable has the form of a field name, so inside
    // the body it hides a field v_x.
    const std::string element = itemType == "auto" ? "LRObj" : itemType;
    gd.Append(LGenUtils::Space(level), "for (", itemType, " ", FieldName(stmt.forItem), " : ZGen::Items<",
              element, ">(", VariableCode(stmt.forList), ")) {\n");
    LGenUtils::GenList(stmt.m_stmtList, gd, level + 1, tag);
    gd.Append(LGenUtils::Space(level), "}");
    return false;
}

std::string ValueText(const LMidVal& operand) {
    switch (operand.midType()) {
        case LMidType::FUNCTION: return static_cast<const StmtFunction*>(operand.statement())->funcName;
        case LMidType::POINTER: return std::get<std::string>(operand.midObj());
        // A constant's type is its kind's; its text would only break the marker.
        default: return EnumName(operand.midType());
    }
}

bool GenVardef(const StmtVardef& stmt, LGenClass& gd, int32_t level, const StmtTag& tag) {
    Identifier("variable", stmt.varKey);
    // A definition without a value only registers the variable and its named type. It writes
    // nothing and asks for no terminator.
    if (stmt.midVal.midType() == LMidType::VOID) {
        gd.AddVar(stmt.varKey, {stmt.varKey, LCSTypeUtils::GetCSType(stmt.varType), true});
        return false;
    }
    // The operand's type is worked out before the variable is added, so x = x with x never
    // registered throws instead of typing itself.
    gd.AddVar(stmt.varKey, {stmt.varKey, gd.CalcuVarType(stmt.midVal), true});
    // A variable's type may still become more specific as later statements are generated, so the
    // marker keeps key, kind and source text around the operand until the last pass. Assigning
    // variable b to a gives v_a = $FCT<a|POINTER|b>v_b$-FCT.
    gd.Append(LGenUtils::Space(level), FieldName(stmt.varKey), " = $FCT<", stmt.varKey, "|",
              EnumName(stmt.midVal.midType()), "|", ValueText(stmt.midVal), ">",
              GenOperandCode(stmt.midVal, tag), "$-FCT");
    return true;
}

const LMidVal* Arg(const StmtFunction& stmt, size_t index) {
    return index < stmt.m_args.size() ? &stmt.m_args[index] : nullptr;
}

// A missing argument is written as a null script value, so a short call still yields C++ with the
// full number of arguments.
std::string ArgText(const StmtFunction& stmt, size_t index, const StmtTag& tag) {
    const LMidVal* const arg = Arg(stmt, index);
    return arg ? GenOperandCode(*arg, tag) : "LRObj::kNull";
}

/// Arithmetic on numbers; an operand of another type is read as one, as the built-ins do.
std::string Joined(const StmtFunction& stmt, const LGenClass& gd, const StmtTag& tag,
                   std::string_view joint) {
    // Operands are chained left to right: sub with 10, 3 and 2 comes to 5. The outer parentheses
    // keep a nested call whole, as in a sum inside a product. With a an int and b a text, add
    // gives (v_a + ZGen::GetDouble(v_b)).
    std::string text = "(";
    for (size_t i = 0; i < stmt.m_args.size(); ++i) {
        std::string operand = GenOperandCode(stmt.m_args[i], tag);
        if (!LCSTypeUtils::IsNumeric(OperandRealType(stmt.m_args[i], gd)))
            operand = "ZGen::GetDouble(" + operand + ")";
        text.append(i ? joint : "").append(operand);
    }
    return text + ")";
}

bool GenFunction(const StmtFunction& stmt, LGenClass& gd, const StmtTag& tag) {
    const std::string& name = stmt.funcName;
    if (name == "break") {
        gd.Append("break");
    } else if (name == "continue") {
        gd.Append("continue");
    } else if (name == "get_field") {
        // A script value or a configuration record has no C++ member of the field's name: the worker reads
        // the field by the name that the script writes, a bare word as well as a text.
        std::vector<const LMidVal*> args;
        for (const LMidVal& arg : stmt.m_args)
            args.push_back(&arg);
        // Declared outside the if because args[1] points into it until GenFuncCode returns.
        // Working on a list of pointers makes the swap possible without changing the script tree.
        std::optional<LMidVal> field;
        if (args.size() > 1 &&
            (args[1]->midType() == LMidType::STRING || args[1]->midType() == LMidType::POINTER)) {
            field.emplace(LMidType::STRING, std::get<std::string>(args[1]->midObj()));
            args[1] = &*field;
        }
        gd.Append(LGenUtils::GenFuncCode(gd, tag, name, stmt.funcOwner, args));
    } else if (name == "tab_clear") {
        if (Arg(stmt, 0))
            gd.Append("ZGen::TabClear(", ArgText(stmt, 0, tag), ")");
    } else if (name == "tab_count") {
        gd.Append("ZGen::TabCount(", ArgText(stmt, 0, tag), ")");
    } else if (name == "tab_add") {
        gd.Append("ZGen::TabAdd(", ArgText(stmt, 0, tag), ", ", ArgText(stmt, 1, tag), ")");
    } else if (name == "tab_get") {
        // Scripts count from 1.
        gd.Append("ZGen::TabGet(", ArgText(stmt, 0, tag), ", ", ArgText(stmt, 1, tag), " - 1)");
    } else if (name == "tab_create") {
        std::string items;
        for (size_t i = 0; i < stmt.m_args.size(); ++i)
            items += (i ? ", " : "") + GenOperandCode(stmt.m_args[i], tag);
        gd.Append("ZGen::TabCreate<XTable<IXData>>(", items, ")");
    } else if (name == "print") {
    } else if (name == "add" || name == "sub" || name == "mul" || name == "div") {
        const std::string_view joint = name == "add"   ? " + "
                                       : name == "sub" ? " - "
                                       : name == "mul" ? " * "
                                                       : " / ";
        gd.Append(Joined(stmt, gd, tag, joint));
    } else if (name == "open_tag") {
        gd.Append("StartTaskTag(", ArgText(stmt, 0, tag), ", LRVSpan::Empty(), false)");
    } else if (name == "return") {
        if (const LMidVal* const value = Arg(stmt, 0)) {
            // Stored on the tag itself, although it is passed as const, so a later return with a
            // value replaces the type of an earlier one.
            tag.ReturnType = gd.CalcuVarType(*value);
            gd.Append("return ", GenOperandCode(*value, tag));
        } else {
            // Whether the tag is resumable is known only at the end.
            gd.Append("$YRB<", tag.GetTagName(), ">");
        }
    } else {
        gd.Append(LGenUtils::GenFuncCode(gd, tag, name, stmt.funcOwner, stmt.m_args));
    }
    // Also true when nothing was written, as for print, which then leaves a bare terminator.
    return true;
}

std::string OperandNumberText(double number) { return fmt::format("{}", number); }

}  // namespace

// Each cast relies on m_stmtType naming the real class of the statement; a mismatch is undefined
// behaviour. The answer tells the caller about the terminator: if and for blocks close with a
// brace and say false, as does a definition without a value, while a collection passes on what
// GenList answers.
bool GenStmtCode(const StmtBase& stmt, LGenClass& gd, int32_t level, const StmtTag& tag) {
    switch (stmt.m_stmtType) {
        case SCRIPT_TYPE_TAG: return GenTag(static_cast<const StmtTag&>(stmt), gd, level);
        case SCRIPT_TYPE_COLLECTION: return LGenUtils::GenList(stmt.m_stmtList, gd, level, tag);
        case SCRIPT_TYPE_CONDITION:
            return GenCondition(static_cast<const StmtCondition&>(stmt), gd, level, tag);
        case SCRIPT_TYPE_CONDITION_COMBINE:
            return GenCombine(static_cast<const StmtCondCombine&>(stmt), gd, level, tag);
        case SCRIPT_TYPE_CONDITION_ITEM: return GenCondItem(static_cast<const StmtCondItem&>(stmt), gd, tag);
        case SCRIPT_TYPE_FOR: return GenFor(static_cast<const StmtFor&>(stmt), gd, level, tag);
        case SCRIPT_TYPE_VARDEF: return GenVardef(static_cast<const StmtVardef&>(stmt), gd, level, tag);
        case SCRIPT_TYPE_KV:
            gd.Append(GenOperandCode(static_cast<const StmtKV&>(stmt).midVal, tag));
            return true;
        case SCRIPT_TYPE_FUCNTION: return GenFunction(static_cast<const StmtFunction&>(stmt), gd, tag);
        case SCRIPT_TYPE_TUPLE: throw NotImplementedError("A tuple cannot be turned into code.");
    }
    throw std::invalid_argument("Unknown statement kind");
}

std::string VariableCode(std::string_view name) {
    // The variables that every script finds set are the base class's.
    if (name == LScriptVarDef::SELF)
        return "self()";
    if (name == LScriptVarDef::BATTLEFIELD)
        return "Shared<LScriptObject>(battlefield())";
    return FieldName(Identifier("variable", std::string(name)));
}

std::string GenOperandCode(const LMidVal& operand, const StmtTag& tag) {
    const LMidVal::Held& held = operand.midObj();
    switch (operand.midType()) {
        case LMidType::BOOL: return std::get<bool>(held) ? "true" : "false";
        case LMidType::NUMBER: return OperandNumberText(std::get<double>(held));
        case LMidType::STRING: return LGenUtils::QuoteCppString(std::get<std::string>(held));
        case LMidType::POINTER: {
            const std::string& name = std::get<std::string>(held);
            // These words are handled before VariableCode, which would otherwise turn them into
            // fields such as v_null.
            if (name == "null")
                return "LRObj::kNull";
            if (name == "true" || name == "false")
                return name;
            return VariableCode(name);
        }
        case LMidType::FUNCTION: {
            // A nested call is written into a generator of its own, so its text can be returned
            // and does not land in the middle of the outer statement. That generator knows none of
            // the script's variables beyond those its constructor adds, so the others count as
            // Object and nested arithmetic reads them with ZGen::GetDouble even when the outer
            // class holds an int.
            LGenClass scratch;
            GenStmtCode(*operand.statement(), scratch, 0, tag);
            return scratch.text();
        }
        default: return operand.ToString();
    }
}

// Joined asks this whether an operand is a number. A function answers with the return type found
// under its name, without a look at its arguments. null and an unregistered name give LRObj, which
// counts as no number.
LRealType OperandRealType(const LMidVal& operand, const LGenClass& gd) {
    switch (operand.midType()) {
        case LMidType::BOOL:
        case LMidType::NUMBER:
        case LMidType::STRING: return LCSTypeUtils::GetRealType(gd.CalcuVarType(operand));
        case LMidType::VOID: return LCSTypeUtils::GetRealType(LCSType::Void);
        case LMidType::FUNCTION:
            return LCSTypeUtils::GetRealType(LGenUtils::GetFuncReturnType(
                static_cast<const StmtFunction*>(operand.statement())->funcName));
        case LMidType::POINTER: {
            const std::string& name = std::get<std::string>(operand.midObj());
            if (name == "null")
                return LCSTypeUtils::GetRealType(LCSType::Object);
            return LCSTypeUtils::GetRealType(gd.FinalCalcuPointerType(name));
        }
        // An empty type, whose kind None makes IsNumeric say no.
        default: return {};
    }
}

}  // namespace Zorlo
