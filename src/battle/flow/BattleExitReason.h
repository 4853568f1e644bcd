/// Why a battle's scene is left. It only goes into the log.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(BattleExitReason, None = 0, ClientReplay_RecordsCount, AttackLand_OnMsgStageEnd,
           PVPServer_OnMsgStageEnd, RefightOrFullReplay_OnMsgStageEnd, BattleEnd_NotSame, Worker_ForceEnd,
           ExitFromUI, VideoDataIsNull, ExceptionExitFromThread, ExitFromBattleReport);

}  // namespace Zorlo
