/*
 * Stores the key and then its value, and reads them back in that order.
 */
#include "script/tree/StmtKV.h"

#include "framework/core/buffers/ByteArray.h"

namespace Zorlo {

void StmtKV::WriteFields(ByteArray& out) const {
    out.Write(key);
    midVal.Serialize(out);
}

void StmtKV::ReadFields(RecordReader in) {
    key = in.String();
    midVal.Deserialize(in);
}

}  // namespace Zorlo
