/// A battle's message agency: every input passes through it, and its frame messages grant the logic frames.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "framework/core/pools/IHolderWidget.h"
#include "math/Fix64.h"
#include "math/XVector3.h"

namespace Zorlo {

class AnyMessage;
class LBattlePlayer;

class IServerAgency : public IHolderWidget {
public:
    /// The number of logic frames granted so far.
    virtual int32_t GetCurFrame() const = 0;
    /// Handles the inputs that are stamped with an earlier frame than this one.
    virtual void OnLogicSync(int32_t syncCnt) = 0;

    // What this client has to say.

    /// The armies stand, so the frames may start.
    virtual void NotifyPlayerReady(const LBattlePlayer* playerInfo) = 0;
    /// Plays the card `unitId`.
    virtual void NotifyCreateUnit(LBattleSide battleSide, int32_t unitId, XVector3 birthPos) = 0;
    /// False if the side's chief cannot use the skill now.
    virtual bool NotifyChiefSkill(LBattleSide battleSide, int32_t skillId, XVector3 targetPos,
                                  int32_t targetKey) = 0;
    /// Forced, it goes to the game server. Otherwise it goes to the battle server if the battle has one, or
    /// else into this battle's own queues and its record.
    virtual void NotifyServerMsg(const AnyMessage& proto, bool forceToSendRemoteServer) = 0;

    // The replay's pace.

    /// How many times as fast as life it is played. 0 throws.
    virtual void ChangeVideoSpeed(float times) = 0;
    virtual float GetVideoSpeedTimes() const = 0;
    /// The real time gathered toward the next frame, in seconds despite the name.
    virtual Fix64 videoCurFrameUsedMs() const = 0;

    // The set-up.

    /// Gives the local player a line for each of the layout's heroes of side A.
    virtual void InitFirstBattleBindData() = 0;
    /// The level and star of a layout unit that follows the player's level.
    virtual int32_t CalAiUnitLevel(int32_t masterLv, int32_t unitId, int32_t& starLv) const = 0;
};

}  // namespace Zorlo
