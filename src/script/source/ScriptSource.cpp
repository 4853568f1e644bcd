/*
 * Builds a script's tree by recursion over SourceNodes. ScriptSource::Decode makes a tag of each
 * top-level member, and Decoded fills a statement through the Decode overload for its type. Those
 * overloads come back to CreateStmt for nested statements, and to DecodeJson for operands, which
 * may be statements themselves. Faults take two ways: Fail always throws, while Slip throws only
 * under OnSlip::Fail and otherwise returns, so the code behind each Slip has to carry on with a
 * usable value.
 */
#include "script/source/ScriptSource.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "battle/flow/LInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Strings.h"
#include "script/LScriptKeywords.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/LScriptStmtType.h"
#include "script/source/Words.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"
#include "script/tree/StmtFunction.h"
#include "script/tree/StmtKV.h"
#include "script/tree/StmtVardef.h"

namespace Zorlo {

namespace {

using ScriptSource::DecodeJson;

// The type of a parameter that is written as a bare name.
constexpr const char* kUntypedParam = "object";

// What statements are made of.

void AddNodeFrom(StmtBase& parent, const SourceNode& child) {
    // An unknown type that was let through gives null and is dropped here, so the list holds no
    // null statements.
    if (StmtPtr stmt = LStmtUtils::CreateStmt(child, child.name()))
        parent.m_stmtList.push_back(std::move(stmt));
}

/// The members whose names are numbers. They run in the order of the text, whatever the numbers are.
void AddChildren(StmtBase& parent, const SourceNode& table) {
    const bool isTag = parent.m_stmtType == ScriptStmtType::SCRIPT_TYPE_TAG;
    for (const SourceNode& member : table.Members()) {
        if (!LStmtUtils::IsIndex(member.name()))
            continue;
        // In a tag such a member can be skipped as a slip. In a loop or a combination it goes on
        // to CreateStmt, where reading its "type" fails whatever OnSlip says.
        if (isTag && !member.json().is_object())
            member.Slip("expected an object");
        else
            AddNodeFrom(parent, member);
    }
}

// Empty when the key is absent, null or, if slips are let through, not a list. A list without
// elements is still a list.
std::optional<std::vector<SourceNode>> OptionalList(const SourceNode& table, std::string_view key) {
    const std::optional<SourceNode> list = table.GetTableValue(key);
    if (list && list->json().is_array())
        return list->Elements();
    if (list)
        list->Slip("expected a list");
    return std::nullopt;
}

// A missing branch gives null, but an empty list gives a branch without statements. The elements
// have no names, so their statements get empty keys.
std::unique_ptr<StmtCollection> DecodeBranch(const SourceNode& table, std::string_view key) {
    const auto statements = OptionalList(table, key);
    if (!statements)
        return nullptr;
    auto branch = std::make_unique<StmtCollection>();
    for (const SourceNode& statement : *statements)
        AddNodeFrom(*branch, statement);
    return branch;
}

LScriptCompareDef DecodeKeyword(const SourceNode& table, std::string_view key) {
    const std::string keyword = table.TextOrEmpty(key);
    const LScriptCompareDef code = LStmtUtils::ConvertToCompareDef(keyword);
    // An absent or empty keyword passes silently; only one that is written but not recognised is a
    // slip, and it stays UNDEFINED.
    if (code == LScriptCompareDef::UNDEFINED && !keyword.empty())
        table.Slip(fmt::format("unknown operator \"{}\"", keyword));
    return code;
}

// The bare text "target" becomes {"target", "object"}, while an object must give both its name and
// its type.
StmtTag::TagParam DecodeParam(const SourceNode& param) {
    if (!param.json().is_object())
        return {param.Text(), kUntypedParam};
    return {param.Required("param_name").Text(), param.Required("param_type").Text()};
}

// The kinds of statement.

void Decode(StmtTag& tag, const SourceNode& table) {
    if (const auto params = OptionalList(table, "tag_param"))
        std::ranges::transform(*params, std::back_inserter(tag.m_params), DecodeParam);
    AddChildren(tag, table);
}

void Decode(StmtFunction& call, const SourceNode& table) {
    // The list must be there even for a call without arguments, which is written with an empty
    // one.
    for (const SourceNode& argument : table.Required("func_args").Elements())
        call.m_args.push_back(DecodeJson(argument));
    call.funcName = table.Required("func_name").Text();
    call.funcOwner = table.TextOrEmpty("func_owner");

    const LScriptHandlerMgr& builtins = LInterface::ScriptHandlerMgr();
    // Checked apart from fetching the id, so that the fault is reported with the call's place in
    // the source.
    if (!builtins.FindFunctionId(call.funcName))
        table.Slip(fmt::format("unknown built-in \"{}\"", call.funcName));
    call.m_funcId = builtins.GetFunctionId(call.funcName);
}

void Decode(StmtVardef& assignment, const SourceNode& table) {
    assignment.varKey = table.TextOrEmpty("var_key");
    assignment.varType = table.TextOrEmpty("var_type");
    // An absent or null value is no fault and becomes a VOID operand.
    assignment.midVal = DecodeJson(table.GetTableValue("var_value"));
}

void Decode(StmtKV& pair, const SourceNode& table) {
    pair.key = table.TextOrEmpty("kv_name");
    pair.midVal = DecodeJson(table.GetTableValue("kv_value"));
}

void Decode(StmtFor& loop, const SourceNode& table) {
    loop.forItem = table.Required("for_item").Text();
    if (const std::optional<SourceNode> type = table.GetTableValue("for_item_type")) {
        // Text would also accept a number or a boolean, so the kind is checked first. This fails
        // even where slips are let through.
        if (!type->json().is_string())
            type->Fail("expected a text");
        loop.forItemType = type->Text();
    }
    loop.forList = table.Required("for_list").Text();
    AddChildren(loop, table);
}

void Decode(StmtCondition& condition, const SourceNode& table) {
    // The test is always wrapped, so a single comparison becomes a combination of one, with no
    // logic keyword read for the wrapper. A test of an unknown type that was let through leaves it
    // empty.
    condition.m_condCombine = std::make_unique<StmtCondCombine>();
    if (StmtPtr test = LStmtUtils::CreateStmt(table.Required("condition"), ""))
        condition.m_condCombine->m_stmtList.push_back(std::move(test));
    condition.m_trueStmt = DecodeBranch(table, "true_statement");
    condition.m_falseStmt = DecodeBranch(table, "false_statement");
}

void Decode(StmtCondCombine& combine, const SourceNode& table) {
    combine.m_outLogic = DecodeKeyword(table, "out_logic");
    combine.m_inLogic = DecodeKeyword(table, "in_logic");
    // The members may be comparisons or further combinations, since both come from CreateStmt.
    AddChildren(combine, table);
}

void Decode(StmtCondItem& comparison, const SourceNode& table) {
    comparison.m_leftParam = DecodeJson(table.GetTableValue("left_param"));
    comparison.m_compare = DecodeKeyword(table, "compare");
    comparison.m_rightParam = DecodeJson(table.GetTableValue("right_param"));
}

// The static type picks the overload, so a new kind of statement needs its own Decode as well as a
// case in CreateStmt.
template <class Stmt>
std::unique_ptr<Stmt> Decoded(const SourceNode& table, std::string jsonKey) {
    auto stmt = std::make_unique<Stmt>();
    stmt->SetJsonKey(std::move(jsonKey));
    Decode(*stmt, table);
    return stmt;
}

// The kinds of operand.

LMidVal StatementOperand(const SourceNode& operand) {
    StmtPtr stmt = LStmtUtils::CreateStmt(operand, "");
    // Null comes back only where slips are let through, and then this still fails: a statement can
    // be dropped from a list, but an operand cannot.
    if (!stmt)
        operand.Fail("an operand of an unknown type");
    if (stmt->m_stmtType == ScriptStmtType::SCRIPT_TYPE_KV)
        return LMidVal(LMidType::KV, std::move(stmt));
    if (stmt->m_stmtType == ScriptStmtType::SCRIPT_TYPE_FUCNTION)
        return LMidVal(LMidType::FUNCTION, std::move(stmt));
    operand.Slip("this kind of statement has no value");
    return LMidVal(LMidType::UNDEFINED, std::move(stmt));
}

LMidVal TextOperand(const std::string& given) {
    const std::string_view text = Strings::Trim(given);
    // Quotes are tested first, so "true" within quotes is a string and not a BOOL. The size test
    // keeps a lone quote, which both starts and ends the text, from making size() - 2 wrap around.
    if (text.size() > 1 && text.starts_with('"') && text.ends_with('"'))
        return LMidVal(LMidType::STRING, std::string(text.substr(1, text.size() - 2)));
    if (text == LScriptCompareKeyword::kTrue || text == LScriptCompareKeyword::kFalse)
        return LMidVal(LMidType::BOOL, text == LScriptCompareKeyword::kTrue);
    // A variable's name keeps any blanks around it.
    if (LStmtUtils::IsWord(text))
        return LMidVal(LMidType::POINTER, given);
    return LMidVal(LMidType::STRING, std::string(text));
}

}  // namespace

std::shared_ptr<CfgScript> ScriptSource::Decode(int32_t scriptId, std::string scriptName,
                                                std::string_view text, OnSlip onSlip) {
    auto script = std::make_shared<CfgScript>(scriptId, std::move(scriptName));
    // The root is a temporary, but each member shares ownership of the document and keeps it
    // alive.
    for (const SourceNode& member : SourceNode::Parse(text, onSlip).Members()) {
        auto tag = Decoded<StmtTag>(member, member.name());
        // Ids follow the order of the text from 1: the first tag finds a count of 0.
        tag->m_tagId = script->tags().Count() + 1;
        try {
            script->SetTag(member.name(), std::move(tag));
        } catch (const ScriptFileError& error) {
            // Rethrown through the member, so that the message names the tag.
            member.Fail(error.what());
        }
    }
    return script;
}

LMidVal ScriptSource::DecodeJson(const std::optional<SourceNode>& operand) {
    // GetTableValue already turns a null member into an absent one; a null that arrives here is an
    // element of a list, such as a call's argument.
    if (!operand || operand->json().is_null())
        return LMidVal(LMidType::VOID);
    if (operand->json().is_object())
        return StatementOperand(*operand);
    // Numbers are held as double, so integers beyond 2^53 may be rounded.
    if (operand->json().is_number())
        return LMidVal(LMidType::NUMBER, operand->json().get<double>());
    if (operand->json().is_string())
        return TextOperand(operand->Text());
    // A bare JSON true ends up here too, because a BOOL is recognised only in a text. If the slip
    // is let through, the operand is a default LMidVal.
    operand->Slip("expected a number, a call or a text, such as \"true\"");
    XLog::LogError("BaseVal parse error ,unknow type");
    return {};
}

StmtPtr LStmtUtils::CreateStmt(const SourceNode& obj, std::string jsonKey) {
    using namespace LScriptStmtType;
    const std::string type = obj.Required("type").Text();
    if (type == SCRIPT_TYPE_FUCNTION)
        return Decoded<StmtFunction>(obj, std::move(jsonKey));
    if (type == SCRIPT_TYPE_VARDEF)
        return Decoded<StmtVardef>(obj, std::move(jsonKey));
    if (type == SCRIPT_TYPE_KV)
        return Decoded<StmtKV>(obj, std::move(jsonKey));
    // A loop drops the key it was given, unlike the other kinds.
    if (type == SCRIPT_TYPE_FOR)
        return Decoded<StmtFor>(obj, "");
    if (type == SCRIPT_TYPE_CONDITION)
        return Decoded<StmtCondition>(obj, std::move(jsonKey));
    if (type == SCRIPT_TYPE_CONDITION_COMBINE)
        return Decoded<StmtCondCombine>(obj, std::move(jsonKey));
    if (type == SCRIPT_TYPE_CONDITION_ITEM)
        return Decoded<StmtCondItem>(obj, std::move(jsonKey));
    // Fails under either OnSlip, whereas an unknown type is only a slip.
    if (type == SCRIPT_TYPE_TUPLE)
        obj.Fail("tuples are not supported");

    obj.Slip(fmt::format("unknown type \"{}\"", type));
    XLog::LogError("Convert ScriptStmt error, unsupport type");
    return nullptr;
}

}  // namespace Zorlo
