#include <nlohmann/json.hpp>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/BattleCommand.h"
#include "battle/flow/server/RecordJson.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

using ServerBuild::BattleCommand;

// The facades are namespaces of functions: each is a class table without objects.
struct LInterfaceFacade {};
struct BattleCommandFacade {};

/// Every field of the record, as the JSON reader of the hot-update layer takes it.
std::string ResultToJson(const CBattleResultProto& record) { return ResultRecordToJson(record).dump(); }

// A mode is a set of flags, which the layer combines as a number.
int32_t SyncModeOf(const CPushBeginWar& record) { return static_cast<int32_t>(record.SyncMode); }
void SetSyncMode(CPushBeginWar& record, int32_t mode) { record.SyncMode = static_cast<BattleMode>(mode); }

bool RegisterHolderEvent(RootHolder& holder, int32_t eventId, EventListener listener) {
    return holder.RegisterEvent(eventId, std::move(listener));
}

const std::string& StartFile() { return BattleCommand::Current().Options().startFile; }
std::shared_ptr<CPushBeginWar> ReadStartFile() { return BattleCommand::Current().ReadStartFile(); }
void Watch(const std::shared_ptr<RootHolder>& holder) { BattleCommand::Current().Watch(holder); }
void Finish() { BattleCommand::Current().Finish(); }
void Fail(std::string_view fault) { BattleCommand::Current().Fail(StartFile() + ": " + std::string(fault)); }

}  // namespace

void BindBattleFlow(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<CBattleResultProto>(L, "CBattleResultProto").Static<&ResultToJson>("ToJson");
    ClassBinder<CPushBeginWar>(L, "CPushBeginWar").Property<&SyncModeOf, &SetSyncMode>("SyncMode");
    ClassBinder<RootHolder>(L, "RootHolder")
        .Method<&RootHolder::StartBattle>("StartBattle")
        .Static<&RegisterHolderEvent>("RegisterEvent");
    ClassBinder<LInterfaceFacade>(L, "LInterface").Static<&LInterface::CreateHolder>("CreateHolder");
    // The client's battle command.
    ClassBinder<BattleCommandFacade>(L, "BattleCommand")
        .Static<&StartFile>("StartFile")
        .Static<&ReadStartFile>("ReadStartFile")
        .Static<&Watch>("Watch")
        .Static<&Finish>("Finish")
        .Static<&Fail>("Fail");
}

}  // namespace Zorlo::Bindings
