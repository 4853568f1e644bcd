/// A battle's message agency: every input passes through it, and its frame messages grant the logic frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/pools/IHolderWidget.h"

namespace google::protobuf {
class Message;
}
namespace ZProto {
class PvpMsgWrapper;
}

namespace Zorlo {

class LBattlePlayer;

class IServerAgency : public IHolderWidget {
public:
    /// The number of logic frames granted so far.
    virtual int32_t GetCurFrame() const = 0;
    /// Handles waiting control messages, up to and including one frame message. It may end the holder.
    virtual void OnRunDirectMsg() = 0;
    /// Handles the inputs that are stamped with an earlier frame than this one.
    virtual void OnLogicSync(int32_t syncCnt) = 0;
    /// Hands in an input of this client, which comes back in a later frame.
    virtual void NotifyServerMsg(const google::protobuf::Message& proto, bool forceToSendRemoteServer) = 0;
    /// The local inputs of this battle, in their order.
    virtual const std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>>& MsgList() const = 0;
    /// How many times as fast as life a replay is played.
    virtual float GetVideoSpeedTimes() const = 0;
    /// The level and star of a layout unit that follows the player's level.
    virtual int32_t CalAiUnitLevel(int32_t masterLv, int32_t unitId, int32_t& starLv) const = 0;
    /// Gives the local player a line for each of the layout's heroes of side A.
    virtual void InitFirstBattleBindData() = 0;
    /// The armies stand, so the frames may start.
    virtual void NotifyPlayerReady(const LBattlePlayer* playerInfo) = 0;
};

}  // namespace Zorlo
