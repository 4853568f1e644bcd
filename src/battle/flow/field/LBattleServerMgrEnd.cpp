// How a battle's end is carried out on the field.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/XTimerMgr.h"
#include "net/proto/Battle.pb.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

namespace {

constexpr int32_t kResultWindowId = 1203;
/// Until that window opens. The survivors cheer meanwhile, except after a surrender.
constexpr int32_t kCheeringMS = 3000;
constexpr int32_t kSurrenderMS = 100;

// The given state is for the unit alone. Its army, if it has one, goes to STATE_WIN even when the
// unit goes idle.
void StandDown(LFightObject& unit, LBaseState state) {
    unit.StopAllMove();
    unit.StopAllScript();
    unit.UpdateBaseState(state);
    if (const std::shared_ptr<LArmyObject> army = unit.GetArmyObject())
        army->UpdateBaseState(LBaseState::STATE_WIN, 0);
}

}  // namespace

// Changes nothing on the field itself: the result goes to the root holder, with Surrender as its
// reason.
void LBattleServerMgr::GMBattleQuickEnd(ZProto::BattleEndType result) {
    m_holder.Root().NotifyBattleResult(result, ZProto::Surrender);
}

void LBattleServerMgr::OnBattleMidWayExitbattle(const EventPtr& args) {
    // In this mode leaving is always a loss, and the record is not looked at. In the others a null
    // or foreign record throws before any result is reported.
    if (m_holder.Root().syncMode() == BattleMode::PVPServer)
        return GMBattleQuickEnd(ZProto::Lost);
    const auto* exit = dynamic_cast<const BattleEventArgs_MidwayExitbattle*>(args.get());
    if (!exit)
        throw CastError("Leaving a battle midway takes a BattleEventArgs_MidwayExitbattle.");
    GMBattleQuickEnd(exit->m_isWin ? ZProto::Win : ZProto::Lost);
}

void LBattleServerMgr::OnMsgBattleResult(const ZProto::PvpEndBoth& proto) {
    RootHolder& root = m_holder.Root();
    // Without this check a repeated result would stand the units down again and could set a second
    // timer for the result window.
    if (root.IsRecBattleReport())
        return;
    root.SetLocation(PlayerState::BattleRecReport);

    const auto result =
        static_cast<ZProto::BattleEndType>(LBattleUtils::GetSelfBattleResult(m_holder, proto));
    BattleHooks::Current().EndTaken(root, result);
    if (result == ZProto::NotSame)
        return LeaveOutOfStep();
    // Campaign and AttackLand battles get neither EVENT_BATTLE_END nor the result window from
    // here, but their field is still ended below.
    if (!root.IsCampaign() && !HasFlags(root.syncMode(), BattleMode::AttackLand))
        AnnounceResult(proto.endreason(), result);
    OnBattleEnd(proto.endreason(), result);
}

// The field is stood down before the scene is left. AnnounceResult is not called on this path, so
// no result window follows.
void LBattleServerMgr::LeaveOutOfStep() {
    OnBattleEnd(ZProto::Default, ZProto::NotSame);
    m_holder.Root().ExitBattleScene(BattleExitReason::BattleEnd_NotSame, SceneType::SCENE_WORLD_MAP);
    BattleHooks::Current().ShowNotice(
        "英勇的战士们，从王国传来消息，当前战场十分激烈导致了时空扰动，"
        "有一部分勇士失踪，请马上联系程序部队进行救援。");
}

void LBattleServerMgr::AnnounceResult(ZProto::BattleEndReason endReason, ZProto::BattleEndType result) {
    // The displayed battle's two holders share their event manager.
    LInterface::DefaultBattle().LogicHolder().EventMgr().OnEvent(LEventIdEnum::EVENT_BATTLE_END, nullptr);

    // The displayed holder outlives its battles: one that has been left by then, or followed by the next,
    // opens no result window over what is shown now and leaves the next one's connection alone.
    RootHolder& root = m_holder.Root();
    // The timer holds the root holder weakly, so it does not keep it alive, and the raw this is
    // used only once the lock and the serial have both passed. If the serial was 7 here and reads
    // 8 when the timer fires, nothing opens.
    const auto showResult = [this, result, owner = root.weak_from_this(), battle = root.BattleSerial()] {
        const std::shared_ptr<RootHolder> pinned = owner.lock();
        if (pinned && pinned->BattleSerial() == battle)
            GoToWindow(kResultWindowId, result);
    };
    // A surrender waits 100 ms, any other end 3000 ms.
    XInterface::TimerMgr().AddTimer(endReason == ZProto::Surrender ? kSurrenderMS : kCheeringMS, showResult,
                                    1);
}

void LBattleServerMgr::OnBattleEnd(ZProto::BattleEndReason endReason, ZProto::BattleEndType endType) {
    CloseConnection();
    BattleHooks::Current().CloseCushion();
    XInterface::GameEngine().ResetFrameRate();
    m_holder.Root().UpdateFrameSpeedTime(1);
    m_holder.ServerAgency().ChangeVideoSpeed(1);

    const std::shared_ptr<const UnitList> units = UnitsInTableOrder();
    // The dead are left as they are. The side is not looked at, so the survivors of both sides get
    // the same state.
    for (const std::shared_ptr<LFightObject>& unit : *units) {
        if (!unit->IsDeath())
            StandDown(*unit, endReason == ZProto::Surrender ? LBaseState::STATE_IDLE : LBaseState::STATE_WIN);
    }
    // StandDown has stopped the scripts of living units; this call is for the field's own.
    StopAllScript();
    ClearBulletAndEffect();

    // A logic-only battle has been fully stood down by now and sends no event.
    if (!m_holder.NeedUIDisplay())
        return;
    EventPtr args;
    // Only the Default reason brings a record with the result. After a surrender, for one, the
    // event goes out with null args, so its listeners must allow for that.
    if (endReason == ZProto::Default)
        args = std::make_shared<GameEventArgs>(ColdEventId::Battle_end, endType);
    m_holder.SendEvent(ColdEventId::Battle_end, args);
}

// When the result timer calls this, OnBattleEnd has already closed the connection, so Close can be
// called twice for one battle.
void LBattleServerMgr::GoToWindow(int32_t winId, const std::any& param) {
    BattleHooks::Current().OpenWindow(winId, param);
    CloseConnection();
}

// The connection is the displayed battle's, which may be going on while a logic-only battle ends.
void LBattleServerMgr::CloseConnection() const {
    if (m_holder.Root().IsDefaultHolder())
        BattleHooks::Current().Close(XConnectType::SOCKET_CROSS_BATTLE);
}

}  // namespace Zorlo
