/// An assignment to a variable of the script.
#pragma once

#include "script/tree/LMidVal.h"

namespace Zorlo {

class StmtVardef final : public StmtBase {
public:
    StmtVardef() : StmtBase(ScriptStmtType::SCRIPT_TYPE_VARDEF) {}

    std::string ToString() const override { return varKey + "=" + midVal.ToString(); }
    /// Assigns nothing unless the operand ends in FINISH.
    void Execute(LScript& script, LScriptObject* handleObj, LScriptLco& lco,
                 LScriptExecResult& rc) const override;

    std::string varKey;
    std::string varType;  ///< For the exporter.
    LMidVal midVal;

private:
    void WriteFields(ByteArray& out) const override;
    void ReadFields(RecordReader in) override;
    int32_t LinkFields(VariableNames& names) override;

    VariableSlot m_slot = VariableSlot::Unlinked;
};

}  // namespace Zorlo
