/// Which stage a battle is fought on, and between whom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "framework/core/pools/IHolderWidget.h"

namespace ZProto {
enum BattleType : int;
}

namespace Zorlo {

class LBattlePlayer;
class LVideoData;
struct PlayerData;

class StageInfo final : public IHolderWidget {
public:
    explicit StageInfo(const PlayerData& rolePlayer);

    void DoBegin() override;
    /// The stage's id can still be read afterwards.
    void DoEnd() override;

    /// Takes a replay's stage, battle type and players.
    void Init(const LVideoData& video);
    /// Whoever is not the local player is the opponent. A later player replaces an earlier one.
    void AddPlayer(std::shared_ptr<LBattlePlayer> player);

    // A player is null until it has been added.

    const std::shared_ptr<LBattlePlayer>& GetRoleMaster() const { return m_selfMaster; }
    const std::shared_ptr<LBattlePlayer>& GetOpponentMaster() const { return m_oppMaster; }
    /// Both answer the opponent unless the local player fits.
    const std::shared_ptr<LBattlePlayer>& GetPlayer(int32_t userId) const;
    const std::shared_ptr<LBattlePlayer>& GetMasterBySide(LBattleSide side) const;
    std::vector<std::shared_ptr<LBattlePlayer>> GetAllPlayers() const { return {m_selfMaster, m_oppMaster}; }

    /// Side A without a local player.
    LBattleSide GetRoleSide() const;
    /// Side B without an opponent.
    LBattleSide GetOpponentSide() const;
    /// No stage limits a unit's level.
    int32_t GetUnitMaxLvInCfg(int32_t /*unitId*/) const { return 0; }

    int32_t m_stageId = 0;
    ZProto::BattleType m_battleType;
    std::shared_ptr<LBattlePlayer> m_selfMaster;  ///< The local player.
    std::shared_ptr<LBattlePlayer> m_oppMaster;
    int32_t m_attackAI = 0;  ///< The robot that plays the opponent of a gathering or a monster battle.

private:
    const PlayerData& m_rolePlayer;
};

}  // namespace Zorlo
