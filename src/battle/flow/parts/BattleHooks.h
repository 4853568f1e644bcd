/// What a battle asks of the rest of the client. A program replaces the hooks that it has something for: as
/// they start out, which is how the server build leaves them, they show and send nothing. None may be empty.
///
/// Each hook is called where the battle reaches it, often inside the battle's step (RootHolder::IsStepping),
/// and the order of the calls is what a peer, the view and the hot-update layer see. A hook may end the
/// battle there, which waits for the end of the logic frame, or begin the next (DoBegin), which the step then
/// spares the rest of its work; none may run the frames of the battle that steps (std::logic_error), though
/// it may start and run the one that it began.
#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "battle/flow/SceneType.h"
#include "engine/base/Delegate.h"
#include "net/XConnectType.h"

namespace ZProto {
enum BattleEndType : int;
}

namespace Zorlo {

class AnyMessage;
class LHolder;
class RootHolder;
struct CBattleResultProto;

struct BattleHooks {
    static BattleHooks& Current();

    // Windows. The cushion is the overlay that the player sees while waiting for a server.
    Action ShowCushion = [] {};
    Action CloseCushion = [] {};
    Delegate<void(std::string_view)> ShowNotice = [](std::string_view) {};
    /// A message box that the player has to answer.
    Delegate<void(std::string_view)> ShowWarning = [](std::string_view) {};
    Delegate<void(int32_t winId, const std::any& param)> OpenWindow = [](int32_t, const std::any&) {};

    /// Closes every window, opens the stage's scene behind the battle's loading window, and calls `onReady`
    /// once it is there. Without scenes that is at once.
    Delegate<void(LHolder&, SceneType, int32_t stageId, const Action& onReady)> GoToBattleScene =
        [](LHolder&, SceneType, int32_t, const Action& onReady) { onReady(); };

    // Connections.
    Delegate<void(const AnyMessage&, XConnectType)> Send = [](const AnyMessage&, XConnectType) {};
    Delegate<void(XConnectType)> Close = [](XConnectType) {};

    // The methods of these names in the hot-update layer's type kHotBattleUtils.
    static constexpr std::string_view kHotBattleUtils = "ZHotfix.HotBattleUtils";
    Action SendCampaignReq = [] {};
    Delegate<void(const std::shared_ptr<CBattleResultProto>&)> SendBattleReportReq =
        [](const std::shared_ptr<CBattleResultProto>&) {};

    /// After each logic frame of any holder, once the frame's deferred work is done. An observer that reads
    /// the battle here leaves it as it was.
    Delegate<void(RootHolder&)> AfterLogicFrame = [](RootHolder&) {};
    /// Once a battle's result record is built, whether it is then sent, kept or, in a replay, dropped. An
    /// observer leaves the record as it is.
    Delegate<void(RootHolder&, const std::shared_ptr<CBattleResultProto>&)> ResultBuilt =
        [](RootHolder&, const std::shared_ptr<CBattleResultProto>&) {};
    /// Once the battle has taken its end message, with the result for the local player that it carries,
    /// before the field acts on it. An observer leaves the battle as it is.
    Delegate<void(RootHolder&, ZProto::BattleEndType)> EndTaken = [](RootHolder&, ZProto::BattleEndType) {};
};

}  // namespace Zorlo
