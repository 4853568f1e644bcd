/*
 * Stores an assignment and links its target and its value.
 */
#include "script/tree/StmtVardef.h"

#include "framework/core/buffers/ByteArray.h"

namespace Zorlo {

void StmtVardef::WriteFields(ByteArray& out) const {
    out.Write(varKey);
    out.Write(varType);
    midVal.Serialize(out);
}

void StmtVardef::ReadFields(RecordReader in) {
    varKey = in.String();
    varType = in.String();
    midVal.Deserialize(in);
}

int32_t StmtVardef::LinkFields(VariableNames& names) {
    // The target is added before the value is linked, so in an empty table it takes slot 0.
    m_slot = names.Add(varKey);
    return midVal.Link(names);
}

}  // namespace Zorlo
