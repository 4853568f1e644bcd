/// The base of the few records that travel in the client's own little-endian layout, not as protobuf.
#pragma once

#include <memory>

#include "engine/base/Bytes.h"

namespace Zorlo {

class XBaseProtocol {
public:
    // The MsgId of a PvpClientTransformBoth, which says what its Msg is.
    static constexpr int32_t USER_CMD_NET_FIGHT_RECORD = 11;  ///< The digest of a battle frame.
    static constexpr int32_t USER_CMD_OPERATE_CARD = 12;
    static constexpr int32_t Battle_Chat_Transfer = 13;
    static constexpr int32_t USER_CMD_BATTLE_QUICK_WIN = 14;
    static constexpr int32_t Battle_Deploy_ArmyData = 15;  ///< Only for the log.

    virtual ~XBaseProtocol() = default;

    /// A blank record of the same class: nothing is copied.
    virtual std::shared_ptr<XBaseProtocol> Clone() const { return nullptr; }
    virtual void OnAnalyze(ByteSpan /*bytes*/) {}
    virtual void OnHandle() {}
    virtual Bytes ToBytes() const { return {}; }
    virtual void Release() {}
};

}  // namespace Zorlo
