/// A hero that a battle player owns.
#pragma once

#include <cstdint>

namespace Zorlo {

class ByteArray;
class ByteArrayReadOnly;

struct HeroData {
    int32_t baseID = 0;
    uint8_t level = 0;
    uint8_t heroQuality = 0;
    uint8_t heroGrade = 0;
    uint8_t heroStar = 0;
    uint32_t skillPoint = 0;
    uint32_t generateTime = 0;
    uint32_t heroExp = 0;
    uint32_t power = 0;
    uint32_t soldierID = 0;
    uint32_t soldierCount = 0;
    uint8_t soldierLv = 0;
    uint32_t clothID = 0;

    /// The fields in this order, 37 bytes.
    void Serialize(ByteArray& byteArray) const;
    void Deserialize(ByteArrayReadOnly& byteArray);
    HeroData Clone() const { return *this; }

    bool operator==(const HeroData&) const = default;
};

}  // namespace Zorlo
