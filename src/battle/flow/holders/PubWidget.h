/// The records that a battle's logic and view share: the local player, the stage and its layout.
#pragma once

#include <memory>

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
};

}  // namespace Zorlo
