/*
 * Turns a script's statement lists and built-in calls into the text of C++ source, and answers
 * what that needs to know about the built-ins. Control runs from GenList, which emits statements
 * into an LGenClass, to GenFuncCode, which looks a call up in the registry, finds its worker's
 * parameters in the builtin tables and has MatchType fit the operands to them. No state is kept
 * between calls here; results leave as returned text, as text appended to the class, or as the
 * ReturnType noted on the tag. Some of that text is '$' markers rather than C++, and so
 * QuoteCppString escapes that character in literals.
 */
#include "script/export/LGenUtils.h"

#include <fmt/format.h>

#include "battle/flow/LInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Regex.h"
#include "script/builtins/BuiltinTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/export/LGenClass.h"
#include "script/tree/CfgScript.h"
#include "script/tree/StmtFunction.h"

namespace Zorlo {

namespace {

using Kind = LRealType::Kind;

/// The four parameters that every worker takes first.
std::vector<LGenParam> LeadingParams() {
    // The number and order here are a contract: FUNC_PARAMS_BEGIN_INDEX must equal the length of
    // this list, and GenFuncCode writes its four fixed arguments in the same order.
    return {{"script", LRealType::Plain("ILScript&", Kind::Object), std::nullopt},
            {"handleObj", LRealType::Plain("LScriptObject*", Kind::Object), std::nullopt},
            {"lco", LRealType::Plain("ILScriptLco*", Kind::Object), std::nullopt},
            {"rc", LRealType::Plain("LScriptExecResult&", Kind::Object), std::nullopt}};
}

}  // namespace

// Compares ASCII ranges directly, so the answer does not depend on the locale and a byte of a
// multibyte character is refused. An empty name is refused before name[0] is read.
bool IsIdentifier(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !letter(name[0]))
        return false;
    return std::ranges::all_of(name, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Blanks inside the name go too, so "max hp" gives "maxhp", the same result as for a name written
// without the blank.
std::string WithoutBlanks(std::string_view name) {
    std::string text;
    for (const char c : name) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            text += c;
    }
    return text;
}

// The result points into the table rather than to a copy. The comparison is exact, case included.
const BuiltinRow* FindHotRow(std::string_view funcName) {
    for (const BuiltinRow& row : HotBuiltinTable()) {
        if (row.name == funcName)
            return &row;
    }
    return nullptr;
}

std::string LGenUtils::Space(int32_t level) {
    // A negative level is raised to zero first, since cast to size_t it would ask for an enormous
    // string.
    return std::string(static_cast<size_t>(std::max(level, 0)), '\t');
}

// Changes just a leading ASCII lower-case letter: "maxHp" gives "MaxHp", while "3d" and an empty
// item come back as they are.
std::string LGenUtils::ConvertFirstUpperItem(std::string_view item) {
    std::string text(item);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string LGenUtils::ConverFirstUpperString(std::string_view text) {
    std::string joined;
    size_t begin = 0;
    // The bound is inclusive so that the empty piece after a trailing underscore, or of an empty
    // text, is still seen and logged. For "max_hp" the pieces are [0,3) and [4,6); begin then
    // becomes 7, past the size of 6, and the loop ends.
    while (begin <= text.size()) {
        const size_t end = std::min(text.find('_', begin), text.size());
        const std::string_view item = text.substr(begin, end - begin);
        if (item.empty())
            XLog::LogError("ConverFirstUpperString err, item is empty");
        else
            joined += ConvertFirstUpperItem(item);
        begin = end + 1;
    }
    return joined;
}

std::string LGenUtils::GetGenericTypeName(const LRealType& type) { return type.code; }

std::optional<LGenMethod> LGenUtils::GetFuncMethod(std::string_view className, std::string_view methodName) {
    // Static rows are searched before the hot ones, so on a duplicate library and name the static
    // row wins.
    std::vector<const BuiltinRow*> rows;
    for (const BuiltinRow& row : BuiltinTable())
        rows.push_back(&row);
    for (const BuiltinRow& row : HotBuiltinTable())
        rows.push_back(&row);
    for (const BuiltinRow* each : rows) {
        const BuiltinRow& row = *each;
        if (NamespaceOf(row.library) != className ||
            "Handle_" + std::string(row.name) + "_Real" != methodName)
            continue;
        // The method keeps a pointer to its table row, so the row must outlive it. The script's
        // own parameters are appended after the leading four, which puts the first of them at
        // index 4.
        LGenMethod method{std::string(methodName), std::string(className), LeadingParams(), true, &row};
        for (const BuiltinParam& param : row.params) {
            // An empty default in the table means there is none. GenFuncCode then falls back to a
            // literal chosen by type if the script omits the argument.
            method.parameters.push_back(
                {std::string(param.name), LRealType::FromScriptType(param.type),
                 param.defaultValue.empty() ? std::nullopt : std::optional(std::string(param.defaultValue))});
        }
        return method;
    }
    XLog::LogError(fmt::format("className:{}  funcName:{}", className, methodName));
    return std::nullopt;
}

std::optional<LGenMethod> LGenUtils::GetFuncRealMethod(std::string_view funcName) {
    const int32_t funcId = LInterface::ScriptHandlerMgr().GetFunctionId(funcName);
    const std::span<const BuiltinRow> rows = BuiltinTable();
    std::string className;
    // An id below the table's size is used as an index into it, so registry ids must follow the
    // table's row order. The cast makes a negative id a huge number, which fails the test and
    // leads to the search by name. If that finds nothing either, className stays empty and
    // GetFuncMethod is left to report the miss.
    if (static_cast<size_t>(funcId) < rows.size()) {
        className = NamespaceOf(rows[static_cast<size_t>(funcId)].library);
    } else if (const BuiltinRow* const hot = FindHotRow(funcName)) {
        className = NamespaceOf(hot->library);
    }
    return GetFuncMethod(className, "Handle_" + std::string(funcName) + "_Real");
}

std::vector<LGenPort> LGenUtils::FlowNodeInputPorts(const LGenMethod& method) {
    std::vector<LGenPort> ports{{"Owner", LCSTypeUtils::GetCodeTypeName(LCSType::LScriptObject)}};
    // Skips the four leading parameters; the owner among them is already covered by the "Owner"
    // port.
    for (size_t i = FUNC_PARAMS_BEGIN_INDEX; i < method.parameters.size(); ++i)
        ports.push_back({method.parameters[i].name, GetGenericTypeName(method.parameters[i].type)});
    return ports;
}

LCSType LGenUtils::GetFuncReturnType(std::string_view funcName) {
    const LScriptHandlerMgr& registry = LInterface::ScriptHandlerMgr();
    const std::optional<int32_t> funcId = registry.FindFunctionId(funcName);
    const LScriptHandlerDef* const def = funcId ? registry.GetFunction(*funcId) : nullptr;
    if (!def)
        return LCSType::Void;
    // Waiting takes precedence over the declared return type, in line with GenFuncCode, which
    // writes such a call with co_yield.
    return def->m_bTaskWait ? LCSType::IEnumerator : def->m_returnType;
}

std::string LGenUtils::GetLRVGenValueCode(const LRealType& type, std::string_view prefix) {
    const LCSType code = LCSTypeUtils::GetCSType(type);
    return LCSTypeUtils::GenTypeMethod(code == LCSType::Void ? LCSType::Object : code, prefix);
}

std::string LGenUtils::GetTypeDefaultValueString(const LRealType& type) {
    if (type.kind == Kind::Bool)
        return "false";
    if (LCSTypeUtils::IsNumeric(type))
        return "0";
    if (type.IsEnum() && !type.members.empty()) {
        // Picks the member with the lowest value, not the first declared; on a tie the earlier one
        // stays. Members B=3, A=1, C=1 give A. The scope is joined straight to the name, so it
        // must carry its own separator.
        const EnumMember* smallest = &type.members.front();
        for (const EnumMember& member : type.members)
            smallest = member.value < smallest->value ? &member : smallest;
        return fmt::format("{}{}::{}", type.scope, type.name, smallest->name);
    }
    switch (type.kind) {
        case Kind::Span: return "LRVSpan::Empty()";
        case Kind::Array: return "LROArray()";
        case Kind::Vector: return "XVector3::undefined";
        case Kind::Value: return "LRObj::kNull";
        case Kind::Text: return "std::nullopt";
        case Kind::Generic: return type.name == "std::optional" ? "std::nullopt" : "nullptr";
        default: return "nullptr";
    }
}

// The pointers are borrowed from the script and are valid only as long as its tags are.
std::vector<const StmtTag*> LGenUtils::SortTags(const CfgScript& script) {
    std::vector<const StmtTag*> tags;
    for (const auto& [name, tag] : script.tags())
        tags.push_back(tag.get());
    constexpr std::string_view kFirst[] = {"global", "init", "main"};
    // Each name is swapped into the slot of its own index, so a displaced tag lands where the
    // named one stood and the rest need not keep their order: a, b, global, init, main becomes
    // global, init, main, b, a. A named tag already at or before its slot is left there, and slots
    // filled earlier are not disturbed.
    for (size_t expected = 0; expected < std::size(kFirst); ++expected) {
        for (size_t i = 0; i < tags.size(); ++i) {
            if (tags[i]->GetTagName() != kFirst[expected])
                continue;
            if (i > expected)
                std::swap(tags[i], tags[expected]);
            break;
        }
    }
    return tags;
}

std::string LGenUtils::QuoteCppString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '?':
                quoted += "\\?";
                break;  // No trigraph can form.
            // The generator's markers begin with '$': none may be read inside a literal.
            case '$': quoted += "\\044"; break;
            default:
                // Three-digit octal is used because such an escape ends after three digits, so a
                // digit that follows in the text is not drawn into it: byte 1 before '7' gives
                // \0017. The unsigned cast keeps bytes from 0x80 up, such as those of UTF-8, from
                // looking negative and being escaped.
                if (static_cast<unsigned char>(c) < 0x20)
                    quoted += fmt::format("\\{:03o}", static_cast<unsigned char>(c));
                else
                    quoted += c;
        }
    }
    return quoted + "\"";
}

bool LGenUtils::GenList(const std::vector<std::unique_ptr<StmtBase>>& stmts, LGenClass& gd, int32_t level,
                        const StmtTag& tag) {
    for (size_t i = 0; i < stmts.size(); ++i) {
        const StmtBase& stmt = *stmts[i];
        if (stmt.m_stmtType == ScriptStmtType::SCRIPT_TYPE_FUCNTION)
            gd.Append(Space(level));
        // GenStmtCode writes the statement itself and reports whether it still needs a semicolon;
        // loops and conditions get none whatever it reports.
        const bool needsTerminator = GenStmtCode(stmt, gd, level, tag);
        if (needsTerminator && stmt.m_stmtType != ScriptStmtType::SCRIPT_TYPE_FOR &&
            stmt.m_stmtType != ScriptStmtType::SCRIPT_TYPE_CONDITION)
            gd.Append(";");
        gd.Append("\n");
        // Checks stand only between statements: three statements get two, and the last gets none.
        if (i + 1 == stmts.size())
            continue;
        // The tag gives up between statements once its owner has died or a built-in failed.
        gd.Append(Space(level), "// region check ", std::to_string(level), "\n", Space(level),
                  "if (ZGen::IsDead(self()) || rc->ExeState == LScriptExecRc::EXECUTE_RESULT_ERR)\n",
                  Space(level + 1), "$YRB<", tag.GetTagName(), ">\n", Space(level), "// endregion\n");
    }
    return true;
}

std::string LGenUtils::GenFuncCode(LGenClass& gd, const StmtTag& tag, std::string_view funcName,
                                   std::string_view funcOwner, const std::vector<LMidVal>& args) {
    // Only the addresses are collected, so the operands must stay alive for the length of the
    // call, as args does here.
    std::vector<const LMidVal*> operands;
    for (const LMidVal& arg : args)
        operands.push_back(&arg);
    return GenFuncCode(gd, tag, funcName, funcOwner, operands);
}

std::string LGenUtils::GenFuncCode(LGenClass& gd, const StmtTag& tag, std::string_view funcName,
                                   std::string_view funcOwner, const std::vector<const LMidVal*>& args) {
    const LScriptHandlerMgr& registry = LInterface::ScriptHandlerMgr();
    const LScriptHandlerDef* const def = registry.GetFunction(registry.GetFunctionId(funcName));
    if (!def) {
        XLog::LogError("script function not exists！");
        return "";
    }
    std::string code;
    if (def->m_bTaskWait) {
        // A side effect on the tag, made although it is passed as const: one waiting call is
        // enough to mark the whole tag as a coroutine.
        tag.ReturnType = LCSType::IEnumerator;
        code = "co_yield ";
    }
    const std::optional<LGenMethod> method = GetFuncRealMethod(funcName);
    // Built-ins with this flag become a direct method call on the unit, without the script, owner,
    // running tag and result arguments. A missing worker is tolerated here and merely means no
    // enumeration casts, whereas the wrapper call further down cannot be written without one.
    if (def->m_bSameFuncName) {
        if (!funcOwner.empty() && !IsIdentifier(funcOwner))
            throw std::invalid_argument("The owner \"" + std::string(funcOwner) +
                                        "\" cannot be a name in C++");
        // The unit's own method; an enumeration argument is cast to its type.
        const std::string target =
            funcOwner.empty() ? "ZGen::Fight(self())" : "ZGen::Fight($FO<" + std::string(funcOwner) + ">)";
        code += target + "->" + std::string(funcName) + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            std::string text = GenOperandCode(*args[i], tag);
            // The worker's list still holds its four leading parameters, so operand 0 is matched
            // with parameter 4.
            const size_t index = i + FUNC_PARAMS_BEGIN_INDEX;
            if (method && index < method->parameters.size() && method->parameters[index].type.IsEnum())
                text = "static_cast<" + method->parameters[index].type.code + ">(" + text + ")";
            code += (i ? ", " : "") + text;
        }
        return code + ")";
    }
    if (!method)
        throw std::runtime_error("No worker for the built-in " + std::string(funcName));
    const std::vector<LGenParam>& params = method->parameters;
    if (!funcOwner.empty() && !IsIdentifier(funcOwner))
        throw std::invalid_argument("The owner \"" + std::string(funcOwner) + "\" cannot be a name in C++");
    const std::string owner =
        funcOwner.empty() ? "self().get()" : "ZGen::Owner($FO<" + std::string(funcOwner) + ">)";
    // For "wait" in LScriptHldCmn this opens as LScriptHldCmnWrapper::Handle_wait_Real(script(),
    // and so on. The four fixed arguments are in place from here, so each later piece brings its
    // own leading comma.
    code += method->className + "Wrapper::" + method->name + "(script(), " + owner + ", lco.get(), *rc";
    const size_t p = params.size();
    const size_t n = args.size();
    const auto packed = [&](size_t from) {
        std::string list;
        for (size_t i = from; i < n; ++i)
            list += (i > from ? ", " : "") + GenOperandCode(*args[i], tag);
        return "GenParamsArray(" + list + ")";
    };
    // A run-of-arguments parameter is always packed, and with no operands it gets an empty run rather than a
    // zero count and a null: the wrappers take the run as an LROArray, and the count is its length.
    size_t next = FUNC_PARAMS_BEGIN_INDEX;
    size_t used = 0;
    // used counts operands and next counts parameters, in step. With an int and a run as
    // parameters and three operands, operand 0 fills the int and operands 1 and 2 are packed
    // together.
    for (; used < n && next < p; ++used, ++next) {
        const LGenParam& param = params[next];
        if (param.type.kind == Kind::Span) {
            // The rest of the operands make one run of arguments.
            code += ", " + packed(used);
            // Moving both counters to their ends makes the surplus check and the filling of
            // omitted arguments below do nothing. A run must therefore be the worker's last
            // parameter, as one after it would get no argument.
            used = n;
            next = p;
            break;
        }
        code += ", " + MatchType(OperandRealType(*args[used], gd), param.type,
                                 GenOperandCode(*args[used], tag), *args[used]);
    }
    // An operand that no parameter takes would vanish, and with it whatever a call in it does.
    if (used < n)
        throw std::invalid_argument(fmt::format("The built-in {} takes {} arguments, and the script gives {}",
                                                funcName, p - FUNC_PARAMS_BEGIN_INDEX, n));
    // Parameters the script left out get the table's default text, or else the literal for their
    // type, such as 0 for a number.
    for (; next < p; ++next) {
        const LGenParam& param = params[next];
        if (param.type.kind == Kind::Span) {
            code += ", LROArray()";
            break;
        }
        code += ", " + param.defaultValue.value_or(GetTypeDefaultValueString(param.type));
    }
    return code + ")";
}

// The order of the tests matters: an accepted type passes unchanged before any conversion is
// tried, and the general ChangeTo is reached only when no narrower rule fits.
std::string LGenUtils::MatchType(const LRealType& srcType, const LRealType& dstType, std::string_view srcText,
                                 const LMidVal& operand) {
    const std::string text(srcText);
    if (dstType.Accepts(srcType))
        return text;
    const bool srcNumeric = LCSTypeUtils::IsNumeric(srcType);
    if (dstType.kind == Kind::Bool) {
        // Only the value 1 counts as true, unlike C++'s own conversion, so a script's 2 gives
        // false.
        if (srcNumeric)
            return "(" + text + " == 1)";
        // A script value holds a truth of its own; only an object reference is asked whether it is null.
        return (srcType.kind == Kind::Value ? "ZGen::GetBool(" : "ZGen::IsNull(") + text + ")";
    }
    if (dstType.IsEnum() && srcNumeric)
        return "static_cast<" + GetGenericTypeName(dstType) + ">(" + text + ")";
    if (srcNumeric && LCSTypeUtils::IsNumeric(dstType)) {
        // Any number converts to double implicitly in an argument, so no cast is written.
        if (dstType.kind == Kind::Double)
            return text;
        if (dstType.kind == Kind::Float) {
            static const Regex s_suffixed(R"(^\-?[0-9]\.*[0-9]*f\s*$)");
            static const Regex s_plain(R"(^\-?[0-9]\.*[0-9]*\s*$)");
            if (s_suffixed.IsMatch(text))
                return text;
            // The text becomes a float literal without a cast: 3 gives 3.0f, since 3f is not valid
            // C++, and 2.5 gives 2.5f. The pattern takes one digit before the point, so 12.5 does
            // not match and goes to the static_cast below, which yields the same value.
            if (s_plain.IsMatch(text))
                return text + (text.find('.') == std::string::npos ? ".0f" : "f");
        }
        // A bare integer literal needs no cast. Anything else, such as a variable or 2.5, gets
        // one, and the fraction is then dropped: 2.5 becomes 2.
        if (dstType.kind == Kind::Int32 || dstType.kind == Kind::Int64) {
            static const Regex s_integer(R"(^\-?[0-9]+\s*$)");
            if (s_integer.IsMatch(text))
                return text;
        }
        return "static_cast<" + GetGenericTypeName(dstType) + ">(" + text + ")";
    }
    // A pointer operand must hold a string here, or std::get throws. That string and the target
    // type go into the marker, split by '|'.
    if (operand.midType() == LMidType::POINTER)
        return "$FPT<" + std::get<std::string>(operand.midObj()) + "|" + dstType.code + ">(" + text + ")";
    return "ZGen::ChangeTo<" + GetGenericTypeName(dstType) + ">(" + text + ")";
}

}  // namespace Zorlo
