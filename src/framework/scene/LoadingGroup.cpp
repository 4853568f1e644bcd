/*
 * Holds the fixed table of loading groups, each a list of steps, from which LoadingMgr takes its
 * steps and their weights.
 */
#include "framework/scene/LoadingGroup.h"

namespace Zorlo {

namespace {

// Equal durations give equal weights: in a group of two steps each counts 500 / 1000, or half.
constexpr int32_t kStepDurationMS = 500;

}  // namespace

const LoadingRes LoadingRes::LoginServer{ResId::LoginServer, kStepDurationMS};
const LoadingRes LoadingRes::MainUI{ResId::MainUI, kStepDurationMS};
const LoadingRes LoadingRes::Scene{ResId::Scene, kStepDurationMS};
const LoadingRes LoadingRes::Armys{ResId::Armys, kStepDurationMS};

namespace {

// The groups hold only spans over these arrays, which therefore need static storage.
const LoadingRes kSceneOnlySteps[] = {LoadingRes::Scene};
const LoadingRes kLoginAndLoadSceneSteps[] = {LoadingRes::LoginServer, LoadingRes::Scene};
const LoadingRes kWorldSceneSteps[] = {LoadingRes::MainUI, LoadingRes::Scene};
const LoadingRes kBattleSceneSteps[] = {LoadingRes::Armys, LoadingRes::Scene};

}  // namespace

const LoadingGroup LoadingGroup::SceneOnly{LoadingGroupId::SceneOnly, kSceneOnlySteps};
const LoadingGroup LoadingGroup::LoginAndLoadScene{LoadingGroupId::LoginAndLoadScene,
                                                   kLoginAndLoadSceneSteps};
const LoadingGroup LoadingGroup::WorldScene{LoadingGroupId::WorldMap, kWorldSceneSteps};
const LoadingGroup LoadingGroup::BattleScene{LoadingGroupId::Battle, kBattleSceneSteps};

std::span<const LoadingGroup> LoadingGroup::AllGroup() {
    // Copies of the groups, pointing at the same step arrays. LoadingMgr refuses to start a group
    // that is not listed here.
    static const LoadingGroup groups[] = {SceneOnly, LoginAndLoadScene, WorldScene, BattleScene};
    return groups;
}

}  // namespace Zorlo
