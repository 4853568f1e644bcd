// The battle utilities that deal with players and results.
#include "battle/flow/GInterface.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "config/PBData.h"
#include "config/proto/Cards.pb.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo::LBattleUtils {

namespace {

constexpr int32_t kFirstRobotId = 1;
constexpr int32_t kLastRobotId = 2;
constexpr int32_t kRaidRobotId = 2;

/// Gives a computer-played opponent the robot that the type of battle calls for.
void ChooseRobot(LHolder& holder, ZProto::BattleType battleType, LBattlePlayer& player) {
    switch (battleType) {
        case ZProto::Ai:
            // The number comes from the holder's own random source, so adding, dropping or moving
            // this draw shifts what later draws from it give.
            player.m_aiId = holder.Core().Random().Range(kFirstRobotId, kLastRobotId + 1);
            // The drawn id stays even when the table has no such robot; the player then keeps the
            // name that came with the start record.
            if (const auto& robot = Config::PBData::BattleAIRobotDic().TryGetValue(player.m_aiId))
                player.m_userName = robot->describe();
            break;
        case ZProto::Aggress:
        case ZProto::Avenge: player.m_aiId = kRaidRobotId; break;
        case ZProto::Gather:
        case ZProto::Monster: player.m_aiId = holder.StageInfo().m_attackAI; break;
        default: break;
    }
}

}  // namespace

// NotSame must not get here, because anything that is neither Draw nor Win comes back as Win.
// CreateBattleReportProto tests for it before it calls.
ZProto::BattleEndType GetOpponentEndType(ZProto::BattleEndType endType) {
    if (endType == ZProto::Draw)
        return endType;
    return endType == ZProto::Win ? ZProto::Lost : ZProto::Win;
}

// The two enumerations have the same values.
BattleResultType GetOpponentEndType(BattleResultType endType) {
    return static_cast<BattleResultType>(GetOpponentEndType(static_cast<ZProto::BattleEndType>(endType)));
}

int32_t GetSelfBattleResult(const LHolder& holder, const ZProto::PvpEndBoth& proto) {
    // Any role side but ASide reads B's result, the same split that CreateBattleReportProto uses
    // when it writes the two, so a result that is written there reads back unchanged.
    return holder.StageInfo().GetRoleSide() == LBattleSide::ASide ? proto.aresult() : proto.bresult();
}

std::shared_ptr<ZProto::PvpEndBoth> CreateBattleReportProto(const LHolder& holder, int32_t result) {
    auto aResult = static_cast<ZProto::BattleEndType>(result);
    // For NotSame this copy is the final value: both sides report it, and no local player is
    // needed.
    auto bResult = aResult;
    if (result != ZProto::NotSame) {
        if (!holder.StageInfo().GetRoleMaster())
            throw NullError("The battle has no local player to have a result.");
        bResult = GetOpponentEndType(aResult);
        // Up to here aResult is the local player's and bResult the opponent's. With a Win for a
        // local player on side B they are Win and Lost, and the swap makes A's result Lost and B's
        // Win.
        if (holder.StageInfo().GetRoleSide() != LBattleSide::ASide)
            std::swap(aResult, bResult);
    }
    auto proto = std::make_shared<ZProto::PvpEndBoth>();
    proto->set_frameno(holder.ServerAgency().GetCurFrame() + 1);
    proto->set_aresult(aResult);
    proto->set_bresult(bResult);
    return proto;
}

std::shared_ptr<LBattlePlayer> CreateBattlePlayer(LHolder& holder, ZProto::BattleType battleType,
                                                  const ZProto::PvpPlayer& item, LBattleSide battleSide,
                                                  std::string_view strMap, int32_t /*takeTroop*/) {
    auto player = std::make_shared<LBattlePlayer>(holder);
    player->m_userID = item.actorid();
    player->m_userName = item.name();
    player->m_battleSide = battleSide;
    // The chief goes by the map's name and not by battleSide: "worldx1" gives 30002, any other
    // name 30001.
    player->m_chiefObjectId = GInterface::GetChiefIdByMap(strMap);
    // The local player never gets a robot. This has to come after the name is set, since
    // ChooseRobot may replace it. For battle types that ChooseRobot doesn't list, m_aiId keeps its
    // initial value.
    if (item.actorid() != holder.RolePlayer().m_userId)
        ChooseRobot(holder, battleType, *player);
    return player;
}

}  // namespace Zorlo::LBattleUtils
