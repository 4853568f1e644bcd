/// Which stage a battle is fought on, and between whom.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/pools/IHolderWidget.h"

namespace ZProto {
enum BattleType : int;
}

namespace Zorlo {

class LBattlePlayer;

class StageInfo final : public IHolderWidget {
public:
    StageInfo() { DoEnd(); }

    void DoBegin() override { *this = {}; }
    /// The stage's id can still be read afterwards.
    void DoEnd() override;

    const std::shared_ptr<LBattlePlayer>& GetRoleMaster() const { return m_selfMaster; }
    const std::shared_ptr<LBattlePlayer>& GetOpponentMaster() const { return m_oppMaster; }

    int32_t m_stageId = 0;
    ZProto::BattleType m_battleType;
    std::shared_ptr<LBattlePlayer> m_selfMaster;  ///< The local player.
    std::shared_ptr<LBattlePlayer> m_oppMaster;
    int32_t m_attackAI = 0;  ///< The robot that plays the opponent of a gathering or a monster battle.
};

}  // namespace Zorlo
