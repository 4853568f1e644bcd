/// Something that has a record in the battle's digest. Peers compare the bytes.
#pragma once

namespace Zorlo {

class ByteArray;
class ByteArrayReadOnly;

class IBattleSerialization {
public:
    virtual ~IBattleSerialization() = default;

    virtual void Serialize(ByteArray& bytes) const = 0;
    virtual void Deserialize(ByteArrayReadOnly& bytes) = 0;
};

}  // namespace Zorlo
