/// A call of a built-in.
#pragma once

#include "script/tree/LMidVal.h"

namespace Zorlo {

class StmtFunction final : public StmtBase {
public:
    StmtFunction() : StmtBase(ScriptStmtType::SCRIPT_TYPE_FUCNTION) {}

    std::string ToString() const override;
    /// What its arguments or the built-in throw ends as an error in `rc`.
    void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                 LScriptExecResult& rc) const override;

    /// The built-in's place in the registry. This decides what is called; the name is for messages.
    int32_t m_funcId = 0;
    std::string funcName;
    /// The variable that holds the object to act on; empty for the script's own.
    std::string funcOwner;
    std::vector<LMidVal> m_args;

private:
    /// Without a target it acts on the script's own object.
    void ExecuteImpl(LScript& script, LScriptObject* target, LScriptLco& lco, LScriptExecResult& rc) const;

    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override;

    VariableSlot m_ownerSlot = VariableSlot::Unlinked;
};

}  // namespace Zorlo
