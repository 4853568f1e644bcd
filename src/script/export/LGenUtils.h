/// What the generators share: indentation, name forms, and what they ask of the built-in registry. The
/// registry's static description (BuiltinTable) stands for reflection over the built-in libraries.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/export/LCSTypeUtils.h"

namespace Zorlo {

class CfgScript;
class LGenClass;
class LMidVal;
class StmtBase;
class StmtTag;
struct BuiltinRow;

/// A parameter of a built-in's worker.
struct LGenParam {
    std::string name;
    LRealType type;
    /// As C++ writes it; absent when a call must give the argument.
    std::optional<std::string> defaultValue;
};

/// A value port of an editor node class.
struct LGenPort {
    std::string name;
    std::string typeName;  ///< As GetGenericTypeName writes it.
};

/// A built-in's worker, Handle_<name>_Real, with all its parameters: the script, the owner object, the
/// running tag and the result first, then those the script passes.
struct LGenMethod {
    std::string name;       ///< "Handle_wait_Real".
    std::string className;  ///< The library that declares it: "LScriptHldCmn".
    std::vector<LGenParam> parameters;
    bool isPublic = true;
    const BuiltinRow* row = nullptr;
};

/// Letters, digits and underscores, not starting with a digit: what a script's name may be for generated
/// source to hold it as part of a C++ name.
bool IsIdentifier(std::string_view name);
/// The name without its blanks, as it is written into file and class names.
std::string WithoutBlanks(std::string_view name);

/// The row of a built-in that a host registers by name; null for another name.
const BuiltinRow* FindHotRow(std::string_view funcName);

class LGenUtils {
public:
    static constexpr std::string_view AUTO_TAG_NAME = "LOCAL_VAR_TAG";
    /// A worker's script-visible parameters begin after the script, owner, running tag and result.
    static constexpr int32_t FUNC_PARAMS_BEGIN_INDEX = 4;
    static constexpr std::string_view PortOut = "Out";
    static constexpr std::string_view PortLoop = "Loop";
    static constexpr std::string_view PortCurrent = "Current";
    static constexpr std::string_view PortArr = "Arr";

    /// `level` tabs.
    static std::string Space(int32_t level);
    /// "max_hp" gives "MaxHp". An empty piece is logged and left out.
    static std::string ConverFirstUpperString(std::string_view text);
    static std::string ConvertFirstUpperItem(std::string_view item);
    /// How generated C++ writes the type.
    static std::string GetGenericTypeName(const LRealType& type);

    /// The worker of a library, or none with a log line naming both.
    static std::optional<LGenMethod> GetFuncMethod(std::string_view className, std::string_view methodName);
    /// The worker of the built-in of that name, found through the registry's id for it.
    static std::optional<LGenMethod> GetFuncRealMethod(std::string_view funcName);
    /// IEnumerator for one that waits; Void for a name the registry does not know.
    static LCSType GetFuncReturnType(std::string_view funcName);
    /// The input ports of the built-in's editor node class: "Owner", then the worker's script-visible
    /// parameters.
    static std::vector<LGenPort> FlowNodeInputPorts(const LGenMethod& method);

    /// The literal that stands for an omitted argument of that type.
    static std::string GetTypeDefaultValueString(const LRealType& type);
    /// The reader of a value of that type from the script value `prefix`: that of the first type row with
    /// that real type, an object's for a type without one. Nothing in the exporter calls it.
    static std::string GetLRVGenValueCode(const LRealType& type, std::string_view prefix);

    /// The statements of a list, each followed by a check that ends the tag once its owner died or a
    /// built-in failed.
    static bool GenList(const std::vector<std::unique_ptr<StmtBase>>& stmts, LGenClass& gd, int32_t level,
                        const StmtTag& tag);
    /// The call of a built-in; empty, with a log line, for one that the registry does not know.
    static std::string GenFuncCode(LGenClass& gd, const StmtTag& tag, std::string_view funcName,
                                   std::string_view funcOwner, const std::vector<LMidVal>& args);
    /// The same, with operands that need not all be the statement's own.
    static std::string GenFuncCode(LGenClass& gd, const StmtTag& tag, std::string_view funcName,
                                   std::string_view funcOwner, const std::vector<const LMidVal*>& args);
    /// The argument text that passes `srcText` of type `srcType` to a parameter of type `dstType`.
    static std::string MatchType(const LRealType& srcType, const LRealType& dstType, std::string_view srcText,
                                 const LMidVal& operand);

    /// The tags of a script in the order generators take them: "global", "init" and "main" first.
    static std::vector<const StmtTag*> SortTags(const CfgScript& script);

    /// A text as a C++ string literal, quotes included.
    static std::string QuoteCppString(std::string_view text);
};

}  // namespace Zorlo
