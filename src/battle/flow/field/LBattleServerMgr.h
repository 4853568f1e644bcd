/// The battlefield as its holder has it. Despite the name it is no server, but the battle's authority inside
/// the client: it starts the fight, ends it, and carries out the messages that change the field.
#pragma once

#include <any>

#include "battle/flow/field/LBattleDeployment.h"

namespace ZProto {
class PvpClientTransformBoth;
class PvpEndBoth;
class PvpSendSoldiersBoth;
enum BattleEndReason : int;
enum BattleEndType : int;
}  // namespace ZProto

namespace Zorlo {

class LBattleServerMgr final : public LBattleDeployment {
public:
    explicit LBattleServerMgr(LHolder& holder) : LBattleDeployment(holder) {}

    /// Acts once for each DoBegin.
    void Destroy() override;

    /// The armies have lined up: starts the stage's control script, and then every unit.
    void OnBattleStart();
    void OnBattleEnd(ZProto::BattleEndReason endReason, ZProto::BattleEndType endType);

    // Messages, from the agency. An input that makes no sense throws before it has changed anything.

    /// Only a battle's first counts.
    void OnMsgBattleResult(const ZProto::PvpEndBoth& proto);
    void OnMsgHandleUserTranferCmd(const ZProto::PvpClientTransformBoth& cmd);
    /// Plays a card. False if the side cannot afford it.
    bool OnMsgCreateUnit(const ZProto::PvpSendSoldiersBoth& stream);

    /// Ends the battle at once, as a surrender.
    void GMBattleQuickEnd(ZProto::BattleEndType result);
    /// The record is a BattleEventArgs_MidwayExitbattle.
    void OnBattleMidWayExitbattle(const EventPtr& args);
    /// Opens the window, and closes the battle's connection.
    void GoToWindow(int32_t winId, const std::any& param);
    int32_t CalVideoUploadScore() const { return 0; }

private:
    void LeaveOutOfStep();
    void AnnounceResult(ZProto::BattleEndReason endReason, ZProto::BattleEndType result);
    void CloseConnection() const;
    void OnPeerDigest(ByteArrayReadOnly& payload);
    void OnQuickWin(ByteArrayReadOnly& payload);
};

}  // namespace Zorlo
