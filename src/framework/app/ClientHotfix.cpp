/*
 * Gives the hotfix manager a factory for its interpreter and points two battle hooks at functions
 * of the hot-update layer. The manager is looked up when a hook runs, not when it is stored.
 */
#include "framework/app/ClientHotfix.h"

#include <array>

#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "hotfix/HotfixImpl_Interpreter.h"

namespace Zorlo::ClientHotfix {

namespace {

std::unique_ptr<IHotfixImpl> MakeInterpreter() { return std::make_unique<HotfixImpl_Interpreter>(); }

}  // namespace

void Install() {
    HotfixMgr::SetImplFactory(Bind<&MakeInterpreter>());
    BattleHooks& hooks = BattleHooks::Current();
    hooks.SendCampaignReq = [] {
        XInterface::HotfixMgr().Invoke(BattleHooks::kHotBattleUtils, "SendCampaignReq");
    };
    hooks.SendBattleReportReq = [](const std::shared_ptr<CBattleResultProto>& report) {
        // The std::any holds the shared_ptr itself, so the receiver must cast to exactly that
        // type.
        const std::array<std::any, 1> args{report};
        XInterface::HotfixMgr().Invoke(BattleHooks::kHotBattleUtils, "SendBattleReportReq", {}, args);
    };
}

}  // namespace Zorlo::ClientHotfix
