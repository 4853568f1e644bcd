/// The records that a battle's logic and view share: the local player, the stage and its layout.
///
/// The displayed holder's local player is also the one that the tutorial sees between battles: the
/// hot-update layer gives it the player's level and name. A battle makes the record its own while it lasts,
/// and at its end the record has that level and name back, so that level limits and dialogs after a battle
/// see the player and not the battle's defaults; after a logout it stays empty until the layer fills it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/flow/HardCode.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"

namespace Zorlo {

class ILoadingMgr;
class MapDataMgr;

class PubWidget final : public IHolderWidget {
public:
    explicit PubWidget(RootHolder& root);
    ~PubWidget() override;

    void DoBegin() override;
    void DoEnd() override;

    RootHolder& Root() const { return m_root; }
    PlayerData& RolePlayer() { return m_rolePlayer; }
    Zorlo::HardCode& HardCode() { return m_hardCode; }
    Zorlo::StageInfo& StageInfo() { return m_stageInfo; }
    Zorlo::MapDataMgr& MapDataMgr() const { return *m_mapDataMgr; }

    /// It may be absent: see HolderParts.
    ILoadingMgr* LoadingMgr() const { return m_loadingMgr.get(); }

private:
    RootHolder& m_root;
    PlayerData m_rolePlayer;
    Zorlo::HardCode m_hardCode;
    Zorlo::StageInfo m_stageInfo;
    std::unique_ptr<Zorlo::MapDataMgr> m_mapDataMgr;
    std::shared_ptr<ILoadingMgr> m_loadingMgr;
    /// The displayed holder's player as the game knows them, kept while a battle has the record.
    struct GamePlayer {
        uint16_t level = 1;
        std::optional<std::string> name;
    };
    std::optional<GamePlayer> m_gamePlayer;
    bool m_bInBattle = false;
};

}  // namespace Zorlo
