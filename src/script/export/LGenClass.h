/// The state of one script's class generation: the text so far, the variables met and the tags generated. A
/// generator without a script name is a scratch one, into which an operand writes its call.
///
/// Generation is one pass that leaves markers wherever a type, or whether a tag must be resumable, is known
/// only at the end; GenCSCode assembles the class and then resolves them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/containers/XMap.h"
#include "script/export/LCSTypeUtils.h"
#include "script/export/LGenVar.h"

namespace Zorlo {

class CfgScript;
class LMidVal;
class StmtBase;
class StmtTag;

class LGenClass {
public:
    using Vars = XMap<std::string, LGenVar>;
    using Tags = XMap<std::string, const StmtTag*>;

    /// The four skill times, in this order, are variables of every class.
    explicit LGenClass(std::string_view scriptName = {});
    virtual ~LGenClass() = default;

    bool IsScratch() const { return m_scriptName.empty(); }
    /// Without blanks.
    const std::string& scriptName() const { return m_scriptName; }

    /// Throws std::invalid_argument for a second tag of that name.
    void AddTag(const std::string& tagName, const StmtTag& tag);
    const StmtTag* GetTag(std::string_view tagName) const;
    const Tags& tags() const { return m_tags; }

    /// A new name is added; an Object variable takes a more specific type; anything else stays.
    void AddVar(const std::string& varKey, LGenVar newVar);
    /// Void for a name never registered.
    LCSType GetVarType(std::string_view varKey) const;
    /// In registration order.
    const Vars& variables() const { return m_varTypes; }
    /// "self" and "__battlefield" are script objects; an unknown name is an Object.
    LCSType FinalCalcuPointerType(std::string_view varKey) const;
    /// The type that an operand gives. Throws std::out_of_range for a variable never registered.
    LCSType CalcuVarType(const LMidVal& operand) const;

    template <class... Texts>
    void Append(const Texts&... texts) {
        (m_sbCodes.append(texts), ...);
    }
    const std::string& text() const { return m_sbCodes; }

    /// The whole class with its markers resolved; a scratch generator answers its text alone.
    virtual std::string GenCSCode();
    /// The tag must be resumable: it waits itself, or a tag that it calls must.
    bool NeedTask(const StmtTag& tag) const;

protected:
    /// The last pass over the assembled text.
    std::string ResolveMarkers(std::string code) const;
    std::string ResolveAssignment(std::string_view var, std::string_view kind, std::string_view text,
                                  std::string code) const;
    /// A type that generated code names, by its C++ spelling.
    static std::optional<LRealType> FindRealType(std::string_view code);

    std::string m_scriptName;
    std::string m_sbCodes;
    Vars m_varTypes;
    Tags m_tags;
};

/// The class text of a whole script: its tags sorted, each generated at level 2. Throws on a script that
/// cannot be translated (a tuple, an unknown variable, a missing worker).
std::string GenScriptClassCode(const CfgScript& script);

/// Appends the code of a statement to the generator at nesting `level`, as part of tag `tag`, and answers
/// whether a statement terminator must follow it.
bool GenStmtCode(const StmtBase& stmt, LGenClass& gd, int32_t level, const StmtTag& tag);
/// How generated code names a script variable: "self" and "__battlefield" are the base class's, any other is
/// a field. Throws std::invalid_argument for a name that is no C++ name.
std::string VariableCode(std::string_view name);
/// The text of an operand.
std::string GenOperandCode(const LMidVal& operand, const StmtTag& tag);
/// The type that values of an operand have in generated code; a type of kind None for a kind that has none.
LRealType OperandRealType(const LMidVal& operand, const LGenClass& gd);

}  // namespace Zorlo
