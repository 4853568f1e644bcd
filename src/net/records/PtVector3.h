/// A position as twelve bytes: x, y and z, in centimetres. Two protocols each have a class of their own for
/// it.
#pragma once

#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "math/XVector3.h"
#include "net/records/XBaseProtocol.h"

namespace Zorlo {

template <class Record>
class PositionRecord : public XBaseProtocol {
public:
    PositionRecord() = default;
    explicit PositionRecord(const XVector3& position) : x(position.x), y(position.y), z(position.z) {}

    /// Missing bytes read as zeros.
    static Record ToStream(ByteArrayReadOnly& byteArray) {
        Record record;
        record.x = byteArray.ReadInt();
        record.y = byteArray.ReadInt();
        record.z = byteArray.ReadInt();
        return record;
    }

    static Record ToStream(ByteSpan bytes) {
        ByteArrayReadOnly in(bytes);
        return ToStream(in);
    }

    XVector3 ConvertToXVector3() const { return {x, y, z}; }
    std::shared_ptr<XBaseProtocol> Clone() const override { return std::make_shared<Record>(); }

    Bytes ToBytes() const override {
        ByteArray out;
        out.Write(x);
        out.Write(y);
        out.Write(z);
        return out.ToBytes();
    }

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

}  // namespace Zorlo

namespace ZProto {

struct PtVector3 final : Zorlo::PositionRecord<PtVector3> {
    using PositionRecord::PositionRecord;
};

}  // namespace ZProto

namespace Vemra {

struct PtVector3 final : Zorlo::PositionRecord<PtVector3> {
    using PositionRecord::PositionRecord;
};

}  // namespace Vemra
