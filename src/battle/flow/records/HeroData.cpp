/*
 * Writes an owned hero to a byte stream and reads it back, field by field, with no tags or length
 * between them, so the two methods must change together.
 */
#include "battle/flow/records/HeroData.h"

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"

namespace Zorlo {

// The field's type picks how many bytes Write adds: level takes byte 4, skillPoint bytes 8 to 11,
// soldierLv byte 32 and clothID bytes 33 to 36. Changing a type in the struct moves everything
// after it.
void HeroData::Serialize(ByteArray& byteArray) const {
    byteArray.Write(baseID);
    byteArray.Write(level);
    byteArray.Write(heroQuality);
    byteArray.Write(heroGrade);
    byteArray.Write(heroStar);
    byteArray.Write(skillPoint);
    byteArray.Write(generateTime);
    byteArray.Write(heroExp);
    byteArray.Write(power);
    byteArray.Write(soldierID);
    byteArray.Write(soldierCount);
    byteArray.Write(soldierLv);
    byteArray.Write(clothID);
}

void HeroData::Deserialize(ByteArrayReadOnly& byteArray) {
    baseID = byteArray.ReadInt();
    level = byteArray.ReadByte();
    heroQuality = byteArray.ReadByte();
    heroGrade = byteArray.ReadByte();
    heroStar = byteArray.ReadByte();
    skillPoint = byteArray.ReadUnsignedInt32();
    generateTime = byteArray.ReadUnsignedInt32();
    heroExp = byteArray.ReadUnsignedInt32();
    power = byteArray.ReadUnsignedInt32();
    soldierID = byteArray.ReadUnsignedInt32();
    soldierCount = byteArray.ReadUnsignedInt32();
    soldierLv = byteArray.ReadByte();
    clothID = byteArray.ReadUnsignedInt32();
}

}  // namespace Zorlo
