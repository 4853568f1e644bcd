// How each kind of statement and operand becomes nodes and links. The statement tree lies below the exporter,
// so the kinds are told apart here, by their codes.
#include <fmt/format.h>

#include <algorithm>

#include "script/export/graph/LGenGraph.h"
#include "script/export/graph/LGraphNames.h"
#include "script/tree/StmtCondition.h"
#include "script/tree/StmtFor.h"
#include "script/tree/StmtFunction.h"
#include "script/tree/StmtKV.h"
#include "script/tree/StmtVardef.h"

namespace Zorlo {

namespace {

using namespace LGraphNames;
// Turns the script's statement tree into flow-graph nodes and the links between them. ToNodePair
// picks a handler by statement kind; the handler makes its nodes, calls ToNodePair or
// GenListNodePair for what is nested, and returns pairs that name the nodes where its flow begins
// and ends. Flow links join the steps of a list, and Value links carry operands into ports. An
// empty result means that nothing was made, so callers test for it before linking, while a
// construct that has no graph throws GraphExportError. Order matters, because a variable operand
// or a loop's list is looked up among the setter nodes by name.
constexpr std::string_view kPortOut = LGenUtils::PortOut;

/// A parameter that takes all remaining arguments: only a worker's run of arguments does. A table parameter
/// (a table of values, such as the one tab_get reads from) has the same real type as a list of values, yet
/// it takes one argument, the table, and the parameters after it take their own.
bool GathersTheRest(const LRealType& type) { return type.kind == LRealType::Kind::Span; }

// Codes that do not compare two values, such as AND, OR, NOT and UNDEFINED, give nullopt, which
// ItemPairs turns into an export error.
std::optional<LGNType> ComparisonKind(LScriptCompareDef compare) {
    switch (compare) {
        case LScriptCompareDef::EQUAL_TO: return LGNType::Equal;
        case LScriptCompareDef::NOT_EQUAL: return LGNType::NotEqual;
        case LScriptCompareDef::MORE_THAN: return LGNType::GreaterThan;
        case LScriptCompareDef::LESS_THAN: return LGNType::LessThan;
        case LScriptCompareDef::BIG_EQUAL: return LGNType::GreaterEqualThan;
        case LScriptCompareDef::LESS_EQUAL: return LGNType::LessEqualThan;
        default: return std::nullopt;
    }
}

/// The last steps of every body of a branch, true before false, each once; branches themselves are left out.
void CollectBranchEnds(const LGPair& pair, std::vector<LGNode*>& ends) {
    // Recurses through nested branches. If the true body ends in step X and the false body ends in
    // another if with ends Y and Z, the result is X, Y, Z.
    if (pair.HasBranches()) {
        // Either side may be null, because ConditionPairs fills in only the bodies that the
        // statement has.
        for (const auto& branch : {pair.pair_TrueBranch, pair.pair_FalseBranch}) {
            if (branch)
                CollectBranchEnds(*branch, ends);
        }
        return;
    }
    // An if without bodies has no branches but is still an If node, so the type is tested as well.
    // The search keeps a node that ends two bodies from being linked back to the loop twice.
    if (pair.nodeEnd->NodeType != LGNType::If && std::ranges::find(ends, pair.nodeEnd) == ends.end())
        ends.push_back(pair.nodeEnd);
}

}  // namespace

// The tag name and the enclosing loop are handed down unchanged, so that each handler can give
// them to the nodes it makes. Only LoopPairs replaces the loop, with its own statement.
LGPairs LGenGraph::ToNodePair(const StmtBase& stmt, const std::string& tagName, const StmtFor* loop) {
    switch (stmt.m_stmtType) {
        case ScriptStmtType::SCRIPT_TYPE_TAG:
            return TagPairs(static_cast<const StmtTag&>(stmt), tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_COLLECTION: return GenListNodePair(stmt.m_stmtList, tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_KV:
            // Only the value makes nodes; the key leaves no trace in the graph.
            return ToNodePair(static_cast<const StmtKV&>(stmt).midVal, tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_TUPLE: throw GraphExportError("a tuple has no flow graph");
        case ScriptStmtType::SCRIPT_TYPE_VARDEF:
            return VardefPairs(static_cast<const StmtVardef&>(stmt), tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_FUCNTION:
            return FunctionPairs(static_cast<const StmtFunction&>(stmt), tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_CONDITION:
            return ConditionPairs(static_cast<const StmtCondition&>(stmt), tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_CONDITION_COMBINE:
            return CombinePairs(static_cast<const StmtCondCombine&>(stmt), tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_CONDITION_ITEM:
            return ItemPairs(static_cast<const StmtCondItem&>(stmt), tagName, loop);
        case ScriptStmtType::SCRIPT_TYPE_FOR:
            return LoopPairs(static_cast<const StmtFor&>(stmt), tagName, loop);
    }
    // The switch has no default, so a kind without a case falls through to here and stops the
    // export instead of vanishing from the graph.
    throw GraphExportError(
        fmt::format("a statement of kind {} has no flow graph", EnumName(stmt.m_stmtType)));
}

LGPairs LGenGraph::ToNodePair(const LMidVal& operand, const std::string& tagName, const StmtFor* loop) {
    const LMidType kind = operand.midType();
    // Tested before the switch, because an operand of whatever kind whose text is null becomes a
    // Constant without a literal, typed Object.
    if (kind == LMidType::VOID || operand.ToString() == "null")
        return {LGPair::Of(NewNode(LGNType::Constant, false, LCSType::Object, tagName, loop))};
    switch (kind) {
        case LMidType::BOOL:
        case LMidType::NUMBER:
        case LMidType::STRING: {
            // The literal follows the type that the operand actually holds, not its kind: a bool
            // or a double is kept as such, and everything else is stored as text.
            LGNodeValue literal;
            if (const bool* flag = std::get_if<bool>(&operand.midObj()))
                literal = LGNodeValue::Of(*flag);
            else if (const double* number = std::get_if<double>(&operand.midObj()))
                literal = LGNodeValue::Of(*number);
            else
                literal = LGNodeValue::Of(operand.ToString());
            return {
                LGPair::Of(NewNode(LGNType::Constant, false, CalcuVarType(operand), tagName, loop, literal))};
        }
        case LMidType::FUNCTION:
            // A call used as an operand gives the nodes of its own statement. Without a statement
            // the result is empty, and the caller leaves its port unlinked.
            if (const StmtBase* call = operand.statement())
                return ToNodePair(*call, tagName, loop);
            return {};
        case LMidType::POINTER: {
            const std::string name = operand.ToString();
            // A variable that already has a setter is read straight from that node, so several
            // readers share one source. Only a name without a setter gets a Getter, typed Object
            // because nothing here tells its type.
            if (LGNode* setter = FindPointerNode(name))
                return {LGPair::Of(*setter)};
            return {LGPair::Of(
                NewNode(LGNType::Getter, false, LCSType::Object, tagName, loop, LGNodeValue::Of(name)))};
        }
        default: return {};
    }
}

// Links the statements in order and returns one pair for each that made a node. With statements a,
// b and c, where b makes nothing, a is linked to c and the result holds a and c.
LGPairs LGenGraph::GenListNodePair(const std::vector<StmtPtr>& stmts, const std::string& tagName,
                                   const StmtFor* loop) {
    LGPairs result;
    for (const StmtPtr& stmt : stmts) {
        LGPairs pairs = ToNodePair(*stmt, tagName, loop);
        if (pairs.empty())
            continue;
        // Must run before the push, while result.back() is still the preceding step. The link
        // leaves from that step's nodeEnd, which may differ from its nodeBegin: after an
        // assignment from a call, it leaves from the setter and not from the call.
        if (!result.empty())
            AddLink(*result.back().nodeEnd, result.back().portEnd, *pairs.front().nodeBegin,
                    pairs.front().portBegin, LGLinkAttr::Flow);
        result.push_back(std::move(pairs.front()));
    }
    return result;
}

// Only the entry is returned, since the list has already chained the body behind its first step. A
// tag whose body makes no node still gives its entry.
LGPairs LGenGraph::TagPairs(const StmtTag& tag, const std::string& tagName, const StmtFor* loop) {
    auto& entry = NewNode(LGNType::TagInit, true, LCSType::Void, tagName, loop);
    const LGPairs body = GenListNodePair(tag.m_stmtList, tagName, loop);
    if (!body.empty())
        AddLink(entry, kPortOut, body.front(), kPortIn, LGLinkAttr::Flow);
    return {LGPair::Of(entry)};
}

// An assignment of VOID makes no node, so GenListNodePair links the statements around it directly.
LGPairs LGenGraph::VardefPairs(const StmtVardef& stmt, const std::string& tagName, const StmtFor* loop) {
    const LMidVal& value = stmt.midVal;
    if (value.midType() == LMidType::VOID)
        return {};
    auto& setter =
        NewNode(LGNType::Pointer, true, CalcuVarType(value), tagName, loop, LGNodeValue::Of(stmt.varKey));
    const LGPairs pairs = ToNodePair(value, tagName, loop);
    // Returning the call as the beginning and the setter as the end makes the preceding step run
    // the call first and the following step start after the assignment.
    if (value.midType() == LMidType::FUNCTION && !pairs.empty()) {
        // The call is a step of its own, which the assignment follows.
        LGNode& call = *pairs.front().nodeBegin;
        AddLink(call, kPortOut, setter, kPortIn, LGLinkAttr::Flow);
        AddLink(call, kPortValue, setter, kPortValue, LGLinkAttr::Value);
        return {LGPair{&call, &setter}};
    }
    // A value that is no call is not a step of the flow, so it only feeds the setter's port, and
    // the setter alone is both beginning and end.
    if (!pairs.empty())
        AddLink(pairs.front(), kPortValue, setter, kPortValue, LGLinkAttr::Value);
    return {LGPair::Of(setter)};
}

// Makes the call's node, then feeds its owner and arguments into ports named after the worker's
// parameters. Parameters for which the script passes no argument stay unlinked.
LGPairs LGenGraph::FunctionPairs(const StmtFunction& stmt, const std::string& tagName, const StmtFor* loop) {
    auto& call = NewNode<LGN_Function>(LGNType::Function, true, LGenUtils::GetFuncReturnType(stmt.funcName),
                                       tagName, loop, LGNodeValue::Of(stmt.funcName));
    // Checked before anything else is done, because the argument ports and their types are read
    // from the worker.
    if (!call.worker)
        throw GraphExportError(fmt::format("built-in {} has no worker", stmt.funcName));
    if (!stmt.funcOwner.empty()) {
        // The owner is read by name through a Getter made for this call, even when the variable
        // has a setter node.
        auto& owner = NewNode(LGNType::Getter, false, LCSType::LScriptObject, tagName, loop,
                              LGNodeValue::Of(stmt.funcOwner));
        AddLink(owner, kPortValue, call, kPortOwner, LGLinkAttr::Value);
    }
    const std::vector<LGenParam>& params = call.worker->parameters;
    const auto& args = stmt.m_args;
    for (size_t i = 0; i < args.size(); ++i) {
        // The worker's leading parameters are not script arguments, so argument 0 belongs to the
        // parameter at FUNC_PARAMS_BEGIN_INDEX. The error text below subtracts the same offset to
        // give the number of arguments that a script may pass.
        const size_t paramIndex = i + LGenUtils::FUNC_PARAMS_BEGIN_INDEX;
        if (paramIndex >= params.size())
            throw GraphExportError(fmt::format("built-in {} is passed {} arguments, and its worker takes {}",
                                               stmt.funcName, args.size(),
                                               params.size() - LGenUtils::FUNC_PARAMS_BEGIN_INDEX));
        const LGenParam& param = params[paramIndex];
        // The run of arguments goes through one Collection node. If it starts at argument 2 of 5,
        // portCount is 3 and the ports are Element0 to Element2. When the arguments end before
        // this parameter, no Collection is made.
        if (GathersTheRest(param.type)) {
            const LRealType& value = LGTypes::Of(LCSType::IXData);
            auto& list =
                NewNode<LGN_Collection>(LGNType::Collection, false, LCSType::List_IXData, tagName, loop);
            list.portCount = static_cast<int32_t>(args.size() - i);
            list.entityType = value;
            AddLink(list, kPortCollection, call, param.name, LGLinkAttr::Value, param.type);
            for (size_t rest = i; rest < args.size(); ++rest) {
                const LGPairs pairs = ToNodePair(args[rest], tagName, loop);
                // An argument that makes no node leaves its element port unlinked but still
                // counts, so the later elements keep their positions.
                if (!pairs.empty())
                    AddLink(pairs.front(), kPortValue, list, fmt::format("Element{}", rest - i),
                            LGLinkAttr::Value, value);
            }
            // The inner loop has consumed all remaining arguments; going on would link them again
            // or run past the worker's parameters.
            break;
        }
        const LGPairs pairs = ToNodePair(args[i], tagName, loop);
        if (!pairs.empty())
            AddLink(pairs.front(), kPortValue, call, param.name, LGLinkAttr::Value, param.type);
    }
    return {LGPair::Of(call)};
}

// The callers use front() and back() of the result without a test, so an empty body must be
// refused here.
LGPairs LGenGraph::BranchPairs(const StmtCollection& branch, const std::string& tagName,
                               const StmtFor* loop) {
    LGPairs pairs = GenListNodePair(branch.m_stmtList, tagName, loop);
    if (pairs.empty())
        throw GraphExportError("a branch whose statements make no node");
    return pairs;
}

// The If node is both beginning and end of the result. The ends of its bodies travel beside it in
// pair_TrueBranch and pair_FalseBranch, where LoopPairs finds them when the if is the last step of
// a loop.
LGPairs LGenGraph::ConditionPairs(const StmtCondition& stmt, const std::string& tagName,
                                  const StmtFor* loop) {
    auto& branch = NewNode(LGNType::If, true, LCSType::Bool, tagName, loop);
    LGPair result = LGPair::Of(branch);
    if (stmt.m_condCombine) {
        const LGPairs test = ToNodePair(*stmt.m_condCombine, tagName, loop);
        if (!test.empty())
            AddLink(test.front(), kPortValue, branch, kPortCondition, LGLinkAttr::Value);
    }
    if (stmt.m_trueStmt) {
        const LGPairs body = BranchPairs(*stmt.m_trueStmt, tagName, loop);
        AddLink(branch, kPortTrue, body.front(), kPortIn, LGLinkAttr::Flow);
        // The last pair is copied to the heap, because body dies with this block. It may carry
        // branches of its own, which is what CollectBranchEnds descends into.
        result.pair_TrueBranch = std::make_shared<const LGPair>(body.back());
    }
    if (stmt.m_falseStmt) {
        const LGPairs body = BranchPairs(*stmt.m_falseStmt, tagName, loop);
        AddLink(branch, kPortFalse, body.front(), kPortIn, LGLinkAttr::Flow);
        result.pair_FalseBranch = std::make_shared<const LGPair>(body.back());
    }
    return {std::move(result)};
}

// Builds the test in two stages: the items joined by m_inLogic, then the optional negation asked
// for by m_outLogic.
LGPairs LGenGraph::CombinePairs(const StmtCondCombine& stmt, const std::string& tagName,
                                const StmtFor* loop) {
    LGNode* node = nullptr;
    if (stmt.m_inLogic == LScriptCompareDef::OR || stmt.m_inLogic == LScriptCompareDef::AND) {
        const bool isOr = stmt.m_inLogic == LScriptCompareDef::OR;
        LGNode& merge = NewNode(isOr ? LGNType::Or : LGNType::And, false, LCSType::Void, tagName, loop);
        const auto count = static_cast<int32_t>(stmt.m_stmtList.size());
        // The casts rely on NewNode making an LGN_Or for Or and an LGN_And for And.
        if (isOr)
            static_cast<LGN_Or&>(merge).portCount = count;
        else
            static_cast<LGN_And&>(merge).portCount = count;
        // The input ports are named by item index, "0", "1" and so on. An item without a node
        // leaves its port unlinked but is still counted.
        for (size_t i = 0; i < stmt.m_stmtList.size(); ++i) {
            const LGPairs item = ToNodePair(*stmt.m_stmtList[i], tagName, loop);
            if (!item.empty())
                AddLink(item.front(), kPortValue, merge, std::to_string(i), LGLinkAttr::Value);
        }
        node = &merge;
    } else if (!stmt.m_stmtList.empty()) {
        // Without OR or AND there is nothing to merge, so the first item's node stands for the
        // whole test.
        const LGPairs item = ToNodePair(*stmt.m_stmtList.front(), tagName, loop);
        if (!item.empty())
            node = item.front().nodeBegin;
    }
    if (!node)
        throw GraphExportError("a condition without a test");
    if (stmt.m_outLogic == LScriptCompareDef::UNDEFINED)
        return {LGPair::Of(*node)};
    // A negation compares the test with false.
    auto& negation = NewNode(LGNType::Equal, false, LCSType::Bool, tagName, loop);
    auto& no = NewNode(LGNType::Constant, false, LCSType::Bool, tagName, loop, LGNodeValue::Of(false));
    // A test that is true gives true == false, which is false; a test that is false gives false ==
    // false, which is true.
    AddLink(*node, kPortValue, negation, kPortA, LGLinkAttr::Value);
    AddLink(no, kPortValue, negation, kPortB, LGLinkAttr::Value);
    return {LGPair::Of(negation)};
}

// The comparison code is checked before any node is made. The left operand must go to port A and
// the right one to B, since an ordering such as MORE_THAN changes its meaning when they are
// swapped.
LGPairs LGenGraph::ItemPairs(const StmtCondItem& stmt, const std::string& tagName, const StmtFor* loop) {
    const std::optional<LGNType> kind = ComparisonKind(stmt.m_compare);
    if (!kind)
        throw GraphExportError(fmt::format("comparison {} has no flow graph",
                                           LStmtUtils::ConvertCompDefToString(stmt.m_compare)));
    auto& comparison = NewNode(*kind, false, LCSType::Bool, tagName, loop);
    const LGPairs left = ToNodePair(stmt.m_leftParam, tagName, loop);
    const LGPairs right = ToNodePair(stmt.m_rightParam, tagName, loop);
    if (!left.empty())
        AddLink(left.front(), kPortValue, comparison, kPortA, LGLinkAttr::Value);
    if (!right.empty())
        AddLink(right.front(), kPortValue, comparison, kPortB, LGLinkAttr::Value);
    return {LGPair::Of(comparison)};
}

// The outer loop is ignored because the nodes made here, the Foreach included, belong to this
// statement. The flow runs from the loop's Do port through the item's setter and the body back to
// its Loop port.
LGPairs LGenGraph::LoopPairs(const StmtFor& stmt, const std::string& tagName, const StmtFor* /*outerLoop*/) {
    auto& loop = NewNode<LGN_Foreach>(LGNType::Foreach, true, LCSType::Void, tagName, &stmt);
    // A type that was already decided is kept. Void cannot type an item, so Object takes its
    // place.
    if (stmt.forItemType.empty()) {
        const LCSType registered = GetVarType(stmt.forItem);
        // The class generator keeps the name it decided on in the statement.
        stmt.forItemType =
            LCSTypeUtils::GetTypeName(registered == LCSType::Void ? LCSType::Object : registered);
    }
    const LRealType& item = LGTypes::Of(LCSTypeUtils::GetCSType(stmt.forItemType));
    loop.entityType = item;
    loop.forItemName = stmt.forItem;
    loop.forListName = stmt.forList;

    // The loop needs a setter node to take its list from; unlike a plain operand, it does not fall
    // back to a Getter.
    LGNode* list = FindPointerNode(stmt.forList);
    if (!list)
        throw GraphExportError(fmt::format("the loop's list {} is never set", stmt.forList));
    AddLink(*list, kPortValue, loop, LGenUtils::PortArr, LGLinkAttr::Value, LGTypes::EnumerableOf(item));

    // The item is modelled as an assignment at the start of each pass. It is made before the body,
    // so that operands in the body that name the item can find this setter.
    auto& current = NewNode(LGNType::Pointer, true, LCSTypeUtils::GetCSType(stmt.forItemType), tagName, &stmt,
                            LGNodeValue::Of(stmt.forItem));
    AddLink(loop, kPortDo, current, kPortIn, LGLinkAttr::Flow);
    AddLink(loop, LGenUtils::PortCurrent, current, kPortValue, LGLinkAttr::Value, item);

    const LGPairs body = GenListNodePair(stmt.m_stmtList, tagName, &stmt);
    if (!body.empty()) {
        AddLink(current, kPortOut, body.front(), kPortIn, LGLinkAttr::Flow);
        const LGPair& last = body.back();
        // When the body ends in an if, the pass can finish in several places, and each collected
        // end needs its own link back to the loop.
        if (last.HasBranches()) {
            std::vector<LGNode*> ends;
            CollectBranchEnds(last, ends);
            for (LGNode* end : ends)
                AddLink(*end, kPortOut, loop, LGenUtils::PortLoop, LGLinkAttr::Flow);
        } else {
            AddLink(*last.nodeEnd, kPortOut, loop, LGenUtils::PortLoop, LGLinkAttr::Flow);
        }
    }
    // Only the loop node is returned, so the statement after the loop is linked from it and not
    // from the end of the body.
    return {LGPair::Of(loop)};
}

}  // namespace Zorlo
