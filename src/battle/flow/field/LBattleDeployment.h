/// Puts both sides on the field. The chiefs come at once; the heroes of side A when the stage's prepare
/// script has ended, and those of side B one task step later.
#pragma once

#include <span>

#include "battle/flow/field/LBattlefield.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

class LArmyGroup;
struct CPushBeginWar;

class LBattleDeployment : public LBattlefield {
public:
    using ArmyList = std::vector<std::shared_ptr<LArmyObject>>;
    using GroupList = std::vector<std::shared_ptr<LArmyGroup>>;

    void DoBegin() override;
    void DoEnd() override;
    void Destroy() override;

    /// CreateArmyList for side A and for side B, and then InitBattle.
    bool DeployBothSides(const std::shared_ptr<CPushBeginWar>& cPush);
    /// One army for each hero, which is given the user id.
    ArmyList CreateArmyList(int32_t userId, const std::vector<std::shared_ptr<HeroInfo>>& heroInfo,
                            LBattleSide battleSide);
    /// False, and logged, if the stage or a chief has no row.
    bool InitBattle(const std::shared_ptr<CPushBeginWar>& cPush, const ArmyList& aSideArmy,
                    const ArmyList& bSideArmy);

    // Its steps.

    /// A missing list is logged, here and in SetArmyGroup, and nothing happens.
    void SetArmyData(const ArmyList* aSideArmy, const ArmyList* bSideArmy);
    /// Sorts the armies by their weight, and makes a group of each run of armies of one row.
    void SetArmyGroup(const ArmyList* listArmys, LBattleSide battleSide);
    void BuildPathMgrGrid();
    /// The prepare script has ended.
    void OnTowerComplete();
    Task InitArmys();
    void CreateArmys(LBattleSide battleSide);

    // In these, any side but A means side B.

    /// The front group comes first.
    const GroupList& GetArmyGroups(LBattleSide battleSide) const;
    XVector3 GetFrontCenter(LBattleSide battleSide) const final;
    int32_t GetGroupsCount(LBattleSide battleSide) const final;

protected:
    using LBattlefield::LBattlefield;

private:
    void ForgetGroups();
    void CheckLayoutUnits() const;
    bool DeployChief(LBattleSide battleSide, int32_t userId, int32_t chiefId,
                     std::span<const int32_t> skills);
    void StartPrepareScript(const std::string& mapName);
    void ReportProgress(int32_t percent) const;
    int32_t HeroLayerAt(LBattleSide battleSide, int32_t index) const;
    void DeployArmy(LArmyObject& army, LBattleSide battleSide, int32_t index);

    GroupList m_listArmyGroupASide;
    GroupList m_listArmyGroupBSide;
};

}  // namespace Zorlo
