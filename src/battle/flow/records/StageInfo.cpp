/*
 * Keeps the two players of a battle in a local and an opponent slot, and answers lookups from
 * them. AddPlayer chooses the slot by comparing user ids with the local player's data, and the
 * lookups test only the local slot before falling back to the other.
 */
#include "battle/flow/records/StageInfo.h"

#include "battle/flow/agency/LVideoData.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/records/PlayerData.h"
#include "engine/base/Errors.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

// The player data is held by reference, so it must outlive this object, and its user id must be
// set before players are added.
StageInfo::StageInfo(const PlayerData& rolePlayer) : m_battleType(ZProto::Ai), m_rolePlayer(rolePlayer) {}

void StageInfo::DoBegin() {
    DoEnd();
    m_stageId = 0;
    m_attackAI = 0;
}

// DoBegin runs this too, then clears the stage id and the robot, which are left alone here.
void StageInfo::DoEnd() {
    m_selfMaster.reset();
    m_oppMaster.reset();
    m_battleType = ZProto::Ai;
}

void StageInfo::Init(const LVideoData& video) {
    m_stageId = video.m_stageId;
    m_battleType = video.m_battleType;
    // The replay of an unknown stage has no players.
    for (const std::shared_ptr<LBattlePlayer>& player : {video.m_aSidePlayer, video.m_bSidePlayer}) {
        // AddPlayer throws on null, so an absent player has to be skipped here.
        if (player)
            AddPlayer(player);
    }
}

void StageInfo::AddPlayer(std::shared_ptr<LBattlePlayer> player) {
    if (!player)
        throw NullError("There is no player to add.");
    // A reference to the slot itself, so that the assignment below changes the member. Two players
    // with the local id would both land in m_selfMaster, the second replacing the first.
    std::shared_ptr<LBattlePlayer>& master =
        player->m_userID == m_rolePlayer.m_userId ? m_selfMaster : m_oppMaster;
    master = std::move(player);
}

// An id that belongs to neither player also gives the opponent's slot, so the result does not
// prove a match.
const std::shared_ptr<LBattlePlayer>& StageInfo::GetPlayer(int32_t userId) const {
    return m_selfMaster && m_selfMaster->m_userID == userId ? m_selfMaster : m_oppMaster;
}

const std::shared_ptr<LBattlePlayer>& StageInfo::GetMasterBySide(LBattleSide side) const {
    return m_selfMaster && m_selfMaster->m_battleSide == side ? m_selfMaster : m_oppMaster;
}

LBattleSide StageInfo::GetRoleSide() const {
    return m_selfMaster ? m_selfMaster->m_battleSide : LBattleSide::ASide;
}

LBattleSide StageInfo::GetOpponentSide() const {
    return m_oppMaster ? m_oppMaster->m_battleSide : LBattleSide::BSide;
}

}  // namespace Zorlo
