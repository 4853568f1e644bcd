/// One of a chief's skills.
#pragma once

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

// Passes through a byte stream as two integers, the id before the level. Nothing in the bytes
// names a field, so both methods must keep the same order.
struct ChiefSkillInfo {
    int32_t skillID = 0;
    int32_t skillLevel = 0;

    void Serialize(ByteArray& byteArray) const {
        byteArray.Write(skillID);
        byteArray.Write(skillLevel);
    }

    void Deserialize(ByteArrayReadOnly& byteArray) {
        skillID = byteArray.ReadInt();
        skillLevel = byteArray.ReadInt();
    }
};

}  // namespace Zorlo
