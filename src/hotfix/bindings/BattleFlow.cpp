#include <nlohmann/json.hpp>

#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/RecordJson.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

/// Every field of the record, as the JSON reader of the hot-update layer takes it.
std::string ResultToJson(const CBattleResultProto& record) { return ResultRecordToJson(record).dump(); }

}  // namespace

void BindBattleFlow(lua_State* L) {
    HotBind::ClassBinder<CBattleResultProto>(L, "CBattleResultProto").Static<&ResultToJson>("ToJson");
}

}  // namespace Zorlo::Bindings
