// Links: zorlo_simulation
//
// Takes the input as a start record's recorded inputs, and runs that battle twice, as the server would.
// Each recorded input is a byte that gives its id, counted from kFirstId, a byte of length, and its record.
#include <fmt/core.h>

#include "Arena.h"
#include "QuietLogs.h"
#include "Require.h"
#include "assets/ABMgr_Server.h"
#include "assets/ABPath.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/MapLayout.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "engine/base/ProcessWide.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "pathfinding/PathNodeState.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/source/ScriptSource.h"
#include "support/BattleTables.h"
#include "support/TempFolder.h"

namespace Zorlo {
namespace {

// An id byte reaches 21000 to 21255; the seeds' 16, 18 and 20 become 21016, 21018 and 21020.
// Changing this gives every saved input another meaning.
constexpr int32_t kFirstId = 21000;
// Bounds the battle when neither side wins, so that each input ends with a result and stays quick
// to run.
constexpr int32_t kTimeLimitSeconds = 3;

constexpr std::string_view kShortScript = R"({
    "init": {"1": {"type": "function", "func_name": "next", "func_args": ["\"run\""]}},
    "run": {"1": {"type": "function", "func_name": "wait", "func_args": [200]}}})";

/// The tests' small tables, and the stage and scripts that they name.
struct Content {
    // The members are built before this body runs, so the tables and the folder already exist
    // here. The stage file is written before the data path points to its folder.
    Content() {
        folder.Write("arena.bytes", AsText(ArenaFile(kTimeLimitSeconds)));
        ABPath::instance().SetInServer(true);
        ABPath::instance().SetDataPath(folder.Path());
        ABMgr::Install(std::make_unique<ABMgr_Server>());
        ScriptFile::Scripts scripts;
        for (const std::string name : {"sceneprepare_arena", "scenectrl_arena", "skill"})
            scripts.Add(name, ScriptSource::Decode(scripts.Count() + 1, name, kShortScript, OnSlip::Fail));
        LInterface::ScriptTable().SetScripts(std::move(scripts));
    }

    Testing::BattleTables tables;
    Testing::TempFolder folder;
};

// Each call makes a new hero, so the two sides share none. The loop relies on the skill ids from
// kNormalAttack to kBigSkill being consecutive.
std::shared_ptr<HeroInfo> NewHero() {
    auto hero = LBattleUtils::CreateHeroInfo(Testing::kInfantry, 1, 0, 0, 0);
    LBattleUtils::SetSoldierInfo(*hero, Testing::kSoldier, 1000);
    for (int32_t skillId = Testing::kNormalAttack; skillId <= Testing::kBigSkill; ++skillId)
        LBattleUtils::SetHeroSkill(*hero, skillId, 1, 1);
    return hero;
}

std::shared_ptr<CPushBeginWar> StartRecord(ByteSpan data) {
    auto record = std::make_shared<CPushBeginWar>();
    record->SyncMode = BattleMode::AttackLand | BattleMode::ServerBattle;
    record->AUserId = 1;
    record->BUserId = 2;
    record->AHeroList = {NewHero()};
    record->BHeroList = {NewHero()};
    while (data.size() >= 2) {
        // A length beyond the end is cut to what is left: 16, 3, 7, 8 gives id 21016 with the body
        // 7, 8. A length of 0 gives an empty message, and a single byte left over is dropped.
        const ByteSpan body = data.subspan(2, std::min<size_t>(data[1], data.size() - 2));
        auto input = std::make_shared<ZProto::PvpMsgWrapper>();
        input->set_battlemsgid(kFirstId + data[0]);
        input->set_battlemsg(std::string(AsText(body)));
        record->BattleMsg.push_back(std::move(input));
        data = data.subspan(2 + body.size());
    }
    return record;
}

/// On a holder that the battles before it have used.
std::string Outcome(ByteSpan data) {
    // Built anew for each battle, so that nothing the first one does to its record can reach the
    // second.
    const std::shared_ptr<CPushBeginWar> record = StartRecord(data);
    const std::shared_ptr<RootHolder> root = LInterface::CreateHolder(record);
    const bool hasRun = root->StartBattle(record);
    // Holds a share of the result, which is still read below after the holder has been given back.
    const std::shared_ptr<CBattleResultProto> result = root->Core().BattleResult().Result;
    Require(hasRun && result, "no input keeps a battle from its result");
    root->DoEnd();
    // The key is read from the holder, so it is removed before PutHolder hands the holder on for
    // reuse.
    LInterface::RemoveBattleKey(root->HolderKey());
    LInterface::PutHolder(root);
    return fmt::format("{} in frame {}: {}", result->Result, result->MaxFrame, result->ToString());
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace Zorlo;
    QuietLogs();
    XProto::InitOldProtos();
    LInterface::ScriptHandlerMgr().Init();
    // Built once for all inputs, as the battles only need the same tables, stage and scripts
    // again.
    ProcessWide<Content>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorlo;
    const std::string first = Outcome({data, size});
    // The second battle follows on a process that the first has used, so state left behind by a
    // battle shows up here as well as chance in the simulation.
    Require(Outcome({data, size}) == first, "the same record gives the same result");
    return 0;
}
