/*
 * Stores a loop's three names in a fixed order and gives the item and list variables their slots.
 */
#include "script/tree/StmtFor.h"

#include "framework/core/buffers/ByteArray.h"

namespace Zorlo {

void StmtFor::WriteFields(ByteArray& out) const {
    out.Write(forItem);
    out.Write(forList);
    out.Write(forItemType);
}

void StmtFor::ReadFields(RecordReader in) {
    forItem = in.String();
    forList = in.String();
    forItemType = in.String();
}

int32_t StmtFor::LinkFields(VariableNames& names) {
    m_itemSlot = names.Add(forItem);
    m_listSlot = names.Add(forList);
    // Names hold no nested operand, so they add no depth.
    return 0;
}

}  // namespace Zorlo
