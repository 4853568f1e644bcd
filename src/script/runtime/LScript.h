/// One run of a script whose statement trees are interpreted.
#pragma once

#include "script/runtime/LScriptBase.h"
#include "script/runtime/ScriptVariables.h"

namespace Zorlo {

class LScriptHandlerMgr;

class LScript final : public LScriptBase {
public:
    LScript(LHolder& holder, TimeAxis timeAxis);

    void SetVariable(std::string_view vardef, LRObj varVal) override {
        m_vardefs.Set(vardef, std::move(varVal));
    }
    std::optional<LRObj> GetScriptVar(std::string_view varKey) const override;
    /// A tag that sets no return value gives the script's null, and that is logged like any missing variable.
    bool CallTaskTag(std::string_view tag, LRVSpan tagArgs, LRObj& returnVal) override;

    // For its statements, which know their variables' slots.

    void SetVariable(VariableSlot slot, LRObj varVal) { m_vardefs.Set(slot, std::move(varVal)); }
    /// For the element of a table, whatever it is.
    void SetVariable_FromLScriptLcoOnly(VariableSlot slot, const ObjectRef& item) {
        SetVariable(slot, LRObj::ParseFromSlow(item));
    }
    // These give null for a missing variable. The second logs as GetScriptVar does, and takes the name for
    // that.
    const LRObj* FindVariable(VariableSlot slot) const { return m_vardefs.Find(slot); }
    const LRObj* GetScriptVar(VariableSlot slot, std::string_view varKey) const {
        return Checked(FindVariable(slot), varKey);
    }

    const LScriptHandlerMgr& builtins() const { return m_builtins; }

private:
    bool PrepareVariables(const std::shared_ptr<const CfgScript>& cfgScript,
                          const std::shared_ptr<LScriptObject>& srcObj,
                          std::span<const LRObj> initArgs) override;
    bool PrepareTriggerVariables(const CfgScript& cfgScript, std::span<const LRObj> initArgs);
    void ClearVariables() override { m_vardefs.Clear(); }
    std::shared_ptr<ILScriptLco> CreateLco(std::shared_ptr<const StmtTag> tag, LRVSpan tagArgs) override;

    const LRObj* Checked(const LRObj* value, std::string_view varKey) const {
        if (!value || value->IsUndefined()) [[unlikely]]
            LogUnusable(value, varKey);
        return value;
    }
    [[gnu::cold]] void LogUnusable(const LRObj* value, std::string_view varKey) const;

    const LScriptHandlerMgr& m_builtins;
    ScriptVariables m_vardefs;
};

}  // namespace Zorlo
